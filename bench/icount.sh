#!/bin/sh
# SPDX-License-Identifier: MIT
# Instruction counts of one product run and one lean run per case (callgrind, repeatable).
# Usage: [WIDTH=400] bench/icount.sh BUILD_DIR [CASE...]
BUILD=${1:-build}
shift
CASES=${*:-"robot0 robot1 robot2 lt1-full lt1-dense lt2-full lt2-dense"}
OUT=$(mktemp -d)
printf '%-10s %14s %14s %7s\n' case product lean ratio
for c in $CASES; do
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredProduct*' \
    --toggle-collect='*MeasuredLean*' --callgrind-out-file="$OUT/$c.out" \
    "$BUILD/bench/bench_icount" "$c" $WIDTH >/dev/null 2>&1
  callgrind_annotate --inclusive=yes "$OUT/$c.out" 2>/dev/null |
    awk -v c="$c" '/MeasuredProduct/ && p == "" {gsub(",","",$1); p=$1} /MeasuredLean/ && l == "" {gsub(",","",$1); l=$1}
      END {printf "%-10s %14d %14d %7.2f\n", c, p, l, p/l}'
done
rm -rf "$OUT"
