#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the licence's SPDX line into the first comment of every source file git tracks (C++,
# CMake, shell) that lacks it, as its first line (after a script's #! line), touching nothing
# else, so that the change merges with any other. With --check it changes nothing and fails,
# naming the files, when some file lacks the line.
set -euo pipefail
cd "$(dirname "$0")/.."

spdx="SPDX-License-Identifier: MIT"
check=false
[ "${1:-}" = "--check" ] && check=true

missing=()
while IFS= read -r -d '' file; do
  case $file in
    *.cpp | *.h | *.h.in) line="// $spdx" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.bash-completion) line="# $spdx" ;;
    *) continue ;;
  esac
  head -n 3 "$file" | grep -q "$spdx" && continue
  missing+=("$file")
  $check && continue
  if head -n 1 "$file" | grep -q '^#!'; then
    sed -i "1a $line" "$file"
  else
    sed -i "1i $line" "$file"
  fi
done < <(git ls-files -z)

if $check && [ ${#missing[@]} -gt 0 ]; then
  echo "No \"$spdx\" line in: ${missing[*]} (scripts/add-spdx.sh adds it)." >&2
  exit 1
fi
