#!/bin/sh
# Runs snail-save as a player or support would: dump, add and check on a temporary user file.
# Usage: snail_save_test.sh SNAIL_SAVE TESTDATA_DIR CASE README
set -u
tool=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

case $3 in
dump)
  out=$("$tool" dump "$data/five.gd") || fail "dump of five.gd exited $?"
  expected=$(printf '0\tANNA\t3\t12345.5\t7\n1\tSNAIL1\t1\t1000.25\t10\n2\tSNAIL2\t2\t2000.5\t20\n3\tSNAIL3\t3\t3000.75\t30\n4\tSNAIL4\t4\t4001\t40')
  [ "$out" = "$expected" ] || fail "dump printed:
$out"
  [ -z "$("$tool" dump "$data/empty.gd")" ] || fail "an empty list prints nothing"
  head -c 300 "$data/five.gd" >"$work/cut.gd"
  err=$("$tool" dump "$work/cut.gd" 2>&1 >/dev/null); code=$?
  [ $code -eq 1 ] || fail "dump of a truncated file exited $code"
  [ "$(echo "$err" | wc -l)" -eq 1 ] || fail "a bad file gives one error line, got: $err"
  echo "$err" | grep -q "cut.gd" || fail "the error names the file: $err"
  ;;
add)
  f="$work/savedUsers.gd"
  "$tool" add "$f" ANNA 3 12345.5 7 >/dev/null || fail "add to a new file"
  cmp -s "$f" "$data/one.gd" || fail "one profile added to a new file differs from one.gd"
  i=1
  for score in 1000.25 2000.5 3000.75 4001; do
    "$tool" add "$f" "SNAIL$i" $i $score $((i * 10)) >/dev/null || fail "add SNAIL$i"
    i=$((i + 1))
  done
  cmp -s "$f" "$data/five.gd" || fail "five profiles added one by one differ from five.gd"
  "$tool" add "$f" "Zoë" 0 >/dev/null || fail "add without score"
  "$tool" dump "$f" | tail -n 1 | grep -q "^5	Zoë	0	0	0$" || fail "the new profile reads back: $("$tool" dump "$f" | tail -n 1)"
  cp "$data/five.gd" "$work/bad.gd"; printf 'X' | dd of="$work/bad.gd" bs=1 seek=100 conv=notrunc 2>/dev/null
  before=$(md5sum <"$work/bad.gd")
  "$tool" add "$work/bad.gd" BO 1 >/dev/null 2>&1; code=$?
  [ $code -eq 1 ] || fail "add to a bad file exited $code"
  [ "$(md5sum <"$work/bad.gd")" = "$before" ] || fail "add changed a bad file"
  for args in "add $f BO 8" "add $f BO x" "add $f BO 1 zero" "add $f BO 1 2 3.5" "add $f" "frobnicate $f" ""; do
    "$tool" $args >/dev/null 2>&1; code=$?
    [ $code -eq 2 ] || fail "'snail-save $args' exited $code, not 2"
  done
  ;;
check)
  for f in empty one five cleared; do
    "$tool" check "$data/$f.gd" >/dev/null || fail "check $f.gd"
  done
  printf 'not a user file' >"$work/text.gd"
  "$tool" check "$work/text.gd" >/dev/null 2>&1; code=$?
  [ $code -eq 1 ] || fail "check of a text file exited $code"
  "$tool" check "$work/missing.gd" >/dev/null 2>&1; code=$?
  [ $code -eq 1 ] || fail "check of a missing file exited $code"
  ;;
help)
  # The README lists the commands in the very lines --help prints.
  out=$("$tool" --help) || fail "--help exited $?"
  echo "$out" | grep '^snail-save ' >"$work/commands"
  [ "$(wc -l <"$work/commands")" -ge 5 ] || fail "--help lists too few commands: $out"
  while IFS= read -r line; do
    grep -qxF "$line" "$4" || fail "the README lacks the line: $line"
  done <"$work/commands"
  "$tool" --version | grep -q '^snail-save [0-9]' || fail "--version printed: $("$tool" --version)"
  ;;
*)
  fail "unknown case $3"
  ;;
esac
echo "snail-save $3: ok"
