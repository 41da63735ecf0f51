// Saving and loading a user file of 1000 profiles: encoding, decoding, and the whole trip to disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include "profiles/UserFile.h"
#include "profiles/UserFileReader.h"
#include "profiles/UserFileWriter.h"

namespace {

// A fresh directory for the benchmark's files, removed at the end.
struct ScratchDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("snailrace-bench-" + std::to_string(std::random_device()()));
  ScratchDir() { std::filesystem::create_directories(path); }
  ~ScratchDir() { std::filesystem::remove_all(path); }
};

snail::ProfileList ThousandProfiles() {
  snail::ProfileList list;
  for (int i = 0; i < 1000; ++i)
    list.Add(snail::Profile("SLIPPERY" + std::to_string(i), i % 8, i, static_cast<float>(i) * 1234.5f, i + 1));
  return list;
}

void BM_EncodeThousandProfiles(benchmark::State& state) {
  const auto list = ThousandProfiles();
  for (auto _ : state) benchmark::DoNotOptimize(snail::UserFileWriter::Write(list));
}
BENCHMARK(BM_EncodeThousandProfiles)->Unit(benchmark::kMicrosecond);

void BM_DecodeThousandProfiles(benchmark::State& state) {
  const std::string bytes = snail::UserFileWriter::Write(ThousandProfiles());
  for (auto _ : state) benchmark::DoNotOptimize(snail::UserFileReader::Read(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeThousandProfiles)->Unit(benchmark::kMicrosecond);

// The save as the game does it: encode, write a temporary file, flush it to disk, rename.
void BM_SaveThousandProfilesToDisk(benchmark::State& state) {
  ScratchDir dir;
  const auto file = snail::UserFile::PathIn(dir.path);
  const auto list = ThousandProfiles();
  for (auto _ : state) benchmark::DoNotOptimize(snail::UserFile::Save(file, list));
}
BENCHMARK(BM_SaveThousandProfilesToDisk)->Unit(benchmark::kMicrosecond);

void BM_LoadThousandProfilesFromDisk(benchmark::State& state) {
  ScratchDir dir;
  const auto file = snail::UserFile::PathIn(dir.path);
  snail::UserFile::Save(file, ThousandProfiles());
  for (auto _ : state) benchmark::DoNotOptimize(snail::UserFile::Read(file));
}
BENCHMARK(BM_LoadThousandProfilesFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
