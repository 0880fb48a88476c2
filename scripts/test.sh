#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and runs every test: once as built (then builds the Release
# package and checks it, installed and with lintian), once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the pattern file loader and the runner's readers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# Every source file names its licence (scripts/add-spdx.sh adds the line to new files).
scripts/add-spdx.sh --check
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
mkdir -p build

# ctest_counted FOLDER: runs that build's tests and adds its counts to the closing summary.
passed=0
skipped=0
ran=()
ctest_counted() {
  local log="$1/ctest-summary.log"
  ctest --test-dir "$1" --output-on-failure -j"$jobs" | tee "$log"
  local count
  count=$(sed -n 's/.* tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$log")
  local skips
  skips=$(grep -c '(Skipped)$' "$log" || true)
  passed=$((passed + count - skips))
  skipped=$((skipped + skips))
  ran+=("$count tests in $1")
}

# The tests run on the Release build that the package is made of.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest_counted build
scripts/check-install.sh build
passed=$((passed + 1))
ran+=("the install and package check")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPT_SANITIZE=ON -DPT_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ctest_counted build-asan

# The pattern file loader and the runner's readers of text boards, PBMs and pictures under
# libFuzzer (clang, ASan, UBSan): a short while of fuzzing each (the long runs are by hand) from
# a copy of its seed corpus, then each input kept in fuzz/regressions/ once. Any crash, check
# failure, hang or memory blow-up fails the run; libFuzzer leaves the input in build-fuzz/artifacts/.
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs"
rm -rf build-fuzz/artifacts
mkdir -p build-fuzz/artifacts

# fuzz NAME SEED_FOLDER SECONDS [libFuzzer options...]
fuzz() {
  local name=$1 seeds=$2 seconds=$3
  shift 3
  rm -rf "build-fuzz/$name-corpus"
  cp -r "$seeds" "build-fuzz/$name-corpus"
  if ! "build-fuzz/$name" -timeout=5 -rss_limit_mb=2048 -max_len=16384 "$@" \
      -max_total_time="$seconds" -artifact_prefix=build-fuzz/artifacts/ \
      "build-fuzz/$name-corpus" >"build-fuzz/$name.log" 2>&1; then
    tail -n 40 "build-fuzz/$name.log"
    echo "Fuzzing $name found a fault; the input is in build-fuzz/artifacts/" \
      "(log: build-fuzz/$name.log)." >&2
    exit 1
  fi
  echo "$name: $(grep -E "^Done" "build-fuzz/$name.log" || true)"
  passed=$((passed + 1))
  ran+=("fuzzing $name")
}
fuzz pattern_load_fuzz fuzz/corpus 20 -dict=fuzz/pattern.dict
# The runner reads boards and bitmaps of at most 16 KB here: none needs a quarter gigabyte.
fuzz import_read_fuzz fuzz/import-corpus 10 -malloc_limit_mb=256
fuzz image_read_fuzz fuzz/image-corpus 10

shopt -s nullglob
regressions=(fuzz/regressions/*)
if [ ${#regressions[@]} -gt 0 ]; then
  if ! build-fuzz/pattern_load_fuzz -timeout=5 -rss_limit_mb=2048 "${regressions[@]}" \
      >build-fuzz/regressions.log 2>&1; then
    tail -n 40 build-fuzz/regressions.log
    exit 1
  fi
  echo "Fuzz regression inputs: ${#regressions[@]} passed."
  passed=$((passed + ${#regressions[@]}))
  ran+=("${#regressions[@]} fuzz regression inputs")
fi

# One line of what ran, then the count every part passed (a failure stopped the script above).
(IFS=';'; echo "Ran: ${ran[*]}" | sed 's/;/; /g')
echo "Summary: $passed passed, 0 failed, $skipped skipped"
