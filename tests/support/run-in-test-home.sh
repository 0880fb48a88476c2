#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run-in-test-home.sh ROOT PROGRAM [ARGUMENTS...]
# Runs a test program in a fresh home of its own below ROOT (see test-home.sh): CTest starts
# every test and every listing of a program's tests through it. The folder is named after the
# one test a --gtest_filter names, else after the program, so that a test's last run can be
# looked into at ROOT/NAME.
set -euo pipefail
root=$1
program=$2
shift 2

name=$(basename -- "$program")
for argument in "$@"; do
  case $argument in
    --gtest_filter=*) name=${argument#--gtest_filter=} ;;
  esac
done
# A parameterised test's name holds slashes, and a filter may hold patterns.
name=$(printf '%s' "$name" | tr -c 'A-Za-z0-9._-' '_')

# shellcheck source=SCRIPTDIR/test-home.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/test-home.sh"
pt_enter_test_home "$root/$name"
exec "$program" "$@"
