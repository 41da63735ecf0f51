#!/bin/sh
# Builds the user file reader's libFuzzer target with clang and runs it for a bounded time,
# seeded with the sample user files. Exits 77 (skipped) when clang or libFuzzer is missing.
# Usage: fuzz_userfile.sh SOURCE_DIR BUILD_DIR [SECONDS]
set -u
source_dir=$1
build_dir=$2
seconds=${3:-20}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: skipping the fuzzer"
  exit 77
fi
mkdir -p "$build_dir" || exit 1
probe="$build_dir/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe"
if ! clang++ -fsanitize=fuzzer,address "$probe" -o "$build_dir/probe" >/dev/null 2>&1; then
  echo "clang++ cannot link libFuzzer here: skipping the fuzzer"
  exit 77
fi

cmake -S "$source_dir/fuzz" -B "$build_dir/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build_dir/build" || exit 1

corpus="$build_dir/corpus"
mkdir -p "$corpus"
cp "$source_dir"/tests/profiles/testdata/*.gd "$corpus/"
cd "$build_dir" || exit 1
"$build_dir/build/userfile_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=8192 \
  -print_final_stats=1 "$corpus"
