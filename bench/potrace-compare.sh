#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The runner's line trace 1 with an SVG per run against potrace's "potrace -b svg" on the same
# cells: 256 random 40 x 30 patterns (10-90 % dark) as PBMs, each traced 8 times by one process
# of each, one thread; prints the runs per CPU-second (user + system) of each and their ratio.
# potrace is no dependency of the project: install it for the measurement (apt-get install
# potrace). Usage: bench/potrace-compare.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
cli=${1:-build}/cli/pixeltrace-cli
command -v potrace >/dev/null || { echo "potrace is not installed." >&2; exit 1; }
[ -x "$cli" ] || { echo "No runner at $cli." >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pbm" "$work/runner-svg"

# The patterns, as P1 bitmaps, reproducibly from a seed each.
for i in $(seq 0 255); do
  awk -v seed=$((1000 + i)) -v percent=$((10 + (i * 7) % 81)) 'BEGIN {
    srand(seed); print "P1"; print "40 30"
    for (y = 0; y < 30; y++) { row = ""; for (x = 0; x < 40; x++) row = row (rand() * 100 < percent ? "1 " : "0 "); print row }
  }' >"$work/pbm/p$((1000 + i)).pbm"
done
files=()
for round in 1 2 3 4 5 6 7 8; do
  files+=("$work"/pbm/*.pbm)
done
runs=${#files[@]}

# CPU seconds (user + system) of a command, from bash's time.
cpu_seconds() {
  local TIMEFORMAT='%U %S'
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
}
potrace_cpu=$(cpu_seconds potrace -b svg "${files[@]}")
runner_svg_cpu=$(cpu_seconds "$cli" --algorithm line1 -j 1 --json /dev/null --svg "$work/runner-svg" "${files[@]}")
runner_json_cpu=$(cpu_seconds "$cli" --algorithm line1 -j 1 --json /dev/null "${files[@]}")
awk -v n="$runs" -v p="$potrace_cpu" -v s="$runner_svg_cpu" -v j="$runner_json_cpu" 'BEGIN {
  printf "runs: %d\n", n
  printf "potrace -b svg:             %8.0f runs per CPU-second\n", n / p
  printf "pixeltrace-cli --svg:       %8.0f runs per CPU-second (%.2f x potrace)\n", n / s, p / s
  printf "pixeltrace-cli, JSON only:  %8.0f runs per CPU-second (%.2f x potrace)\n", n / j, p / j
}'
runner_svgs=$(find "$work/runner-svg" -name '*.svg' | wc -l)
echo "mean SVG size: potrace $(($(cat "$work"/pbm/*.svg | wc -c) / 256)) bytes," \
  "runner $(($(find "$work/runner-svg" -name '*.svg' -exec cat {} + | wc -c) / runner_svgs)) bytes"
