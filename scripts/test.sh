#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as built (then checks the install and
# the Debian package), once under AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes the
# pattern file loader for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
scripts/check-install.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPT_SANITIZE=ON -DPT_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The pattern file loader under libFuzzer (clang, ASan, UBSan): a minute of fuzzing from a copy of
# the seed corpus, then each input kept in fuzz/regressions/ once. Any crash, check failure, hang
# or memory blow-up fails the run; libFuzzer leaves the input in build-fuzz/artifacts/.
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs"
fuzzer=build-fuzz/pattern_load_fuzz
limits=(-timeout=5 -rss_limit_mb=2048 -max_len=16384)
rm -rf build-fuzz/corpus build-fuzz/artifacts
cp -r fuzz/corpus build-fuzz/corpus
mkdir -p build-fuzz/artifacts
if ! "$fuzzer" "${limits[@]}" -max_total_time=60 -dict=fuzz/pattern.dict \
    -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
  tail -n 40 build-fuzz/fuzz.log
  echo "Fuzzing found a fault; the input is in build-fuzz/artifacts/ (log: build-fuzz/fuzz.log)." >&2
  exit 1
fi
grep -E "DONE|^Done" build-fuzz/fuzz.log || true
shopt -s nullglob
regressions=(fuzz/regressions/*)
if [ ${#regressions[@]} -gt 0 ]; then
  if ! "$fuzzer" "${limits[@]}" "${regressions[@]}" >build-fuzz/regressions.log 2>&1; then
    tail -n 40 build-fuzz/regressions.log
    exit 1
  fi
  echo "Fuzz regression inputs: ${#regressions[@]} passed."
fi
