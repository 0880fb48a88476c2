#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what a user and a distribution get: builds the package the README's commands build (a
# lean Release build of the two programs in build-release/), then checks that the desktop and
# AppStream entries pass their validators, that an install into a temporary prefix holds every
# file in its place and both installed programs work, that the Debian package holds the same
# files, stripped, without maintainer scripts and within its size, and that lintian finds no
# error and no warning in it.
set -euo pipefail
cd "$(dirname "$0")/.."

# With a folder named, the Release build already made there (the test command's, which holds the
# tests too: cpack packs only what is installed, so the package is the same) is packed instead of
# a build of its own, which would cost minutes of the test command for the same binaries.
build=${1:-build-release}
id=$(sed -n 's/^set(PT_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
version=$(sed -n 's/^project(PixelTrace VERSION \([0-9.]*\) .*$/\1/p' CMakeLists.txt)
[ -n "$id" ] && [ -n "$version" ] || { echo "Cannot read the program id or version." >&2; exit 1; }
# A package with debug information came to ten times this.
max_deb_bytes=$((1536 * 1024))
# Tags lintian may report without failing the check: none. Name each here with the reason.
lintian_exceptions=()

# The README's package commands.
if [ $# -eq 0 ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPT_BUILD_TESTS=OFF -DPT_BUILD_BENCH=OFF \
    >/dev/null
fi
[ "$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")" = Release ] ||
  { echo "$build is no Release build." >&2; exit 1; }
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/pixeltrace_*.deb
(cd "$build" && cpack >/dev/null)

desktop-file-validate "$build/packaging/$id.desktop"
appstreamcli validate --pedantic --no-net "$build/packaging/$id.metainfo.xml"
for shot in pixeltrace-linientrace pixeltrace-zeitleiste; do
  file "$build/packaging/screenshots/$shot.png" | grep -q 'PNG image data' ||
    { echo "Screenshot $shot.png missing." >&2; exit 1; }
done

# The files an install must hold, relative to its prefix; multiarch is the runner's module folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expected=(
  bin/PixelTrace
  bin/pixeltrace-cli
  bin/pixeltrace-corpus
  "lib/$multiarch/pixeltrace/pixeltrace-cli-qtgui.so"
  "share/applications/$id.desktop"
  "share/icons/hicolor/scalable/apps/$id.svg"
  "share/metainfo/$id.metainfo.xml"
  share/man/man1/PixelTrace.1.gz
  share/man/man1/pixeltrace-cli.1.gz
  share/man/man1/pixeltrace-corpus.1.gz
  share/bash-completion/completions/pixeltrace-cli
  share/doc/pixeltrace/copyright
  share/doc/pixeltrace/changelog.gz
  share/doc/pixeltrace/pixeltrace-run.schema.json
  share/pixeltrace/examples/kreuz.bin
  share/pixeltrace/examples/spirale.bin
  share/pixeltrace/examples/volles-raster.bin
  share/pixeltrace/examples/hershey/rowmans-1/gross-A.bin
  share/pixeltrace/examples/hershey/rowmans-1/gross-A.truth.json
  share/pixeltrace/examples/hershey/scripts-3/klein-z.truth.json
  share/pixeltrace/examples/plugins/README.md
  share/pixeltrace/examples/plugins/cpp/RowScanner.cpp
  share/pixeltrace/examples/plugins/cpp/SnakeRobot.cpp
  share/pixeltrace/examples/plugins/python/row_scanner.py
  share/pixeltrace/examples/plugins/python/snake_robot.py
  "lib/$multiarch/pixeltrace/pixeltrace-python.so"
  include/pixeltrace/uPluginApi.h
  include/pixeltrace/uPaintBox2DIntf.h
  lib/cmake/PixelTrace/PixelTraceConfig.cmake
)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# From here on everything runs in a home of its own in the prefix: the plug-ins, settings and
# caches of the user who runs the check must not count (a row-scanner.so in their
# ~/.local/share/pixeltrace/plugins would clash with the one built here).
# shellcheck source=SCRIPTDIR/../tests/support/test-home.sh
source tests/support/test-home.sh
pt_enter_test_home "$prefix/test-home"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || { echo "Not installed: $f" >&2; exit 1; }
done
examples=$(find "$prefix/share/pixeltrace/examples" -name '*.bin' | wc -l)
[ "$examples" -ge 13 ] || { echo "Only $examples example patterns installed." >&2; exit 1; }
for program in PixelTrace pixeltrace-cli pixeltrace-corpus; do
  answer=$("$prefix/bin/$program" --version)
  [ "$(head -n 1 <<<"$answer")" = "$program $version" ] ||
    { echo "$program --version answers '$answer'." >&2; exit 1; }
  grep -q '^Lizenz: MIT' <<<"$answer" || { echo "$program --version names no licence." >&2; exit 1; }
done
# The installed runner finds its Qt module for a picture.
"$prefix/bin/pixeltrace-cli" --algorithm line1 --png "$prefix/kreuz.png" \
  "$prefix/share/pixeltrace/examples/kreuz.bin" >/dev/null
file "$prefix/kreuz.png" | grep -q 'PNG image data' || { echo "The runner wrote no PNG." >&2; exit 1; }
# Every installed header compiles on its own against the installed headers alone: whatever one
# includes is installed beside it.
for header in "$prefix"/include/pixeltrace/*.h; do
  printf '#include "%s"\n' "$(basename "$header")" |
    "${CXX:-c++}" -std=c++17 -fsyntax-only -Wall -Wextra -Werror -I"$prefix/include/pixeltrace" \
      -x c++ - || { echo "The installed $(basename "$header") does not compile alone." >&2; exit 1; }
done
# A plug-in builds against the installed SDK alone, and the installed runner runs it.
cmake -S "$prefix/share/pixeltrace/examples/plugins/cpp" -B "$prefix/plugin-build" \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$prefix/plugin-build" >/dev/null
"$prefix/bin/pixeltrace-cli" --plugin "$prefix/plugin-build/row-scanner.so" \
  --algorithm row-scanner "$prefix/share/pixeltrace/examples/kreuz.bin" | grep -q '"ok": true' ||
  { echo "The example plug-in did not run in the installed runner." >&2; exit 1; }
"$prefix/bin/pixeltrace-cli" --plugin "$prefix/plugin-build/snake-robot.so" \
  --algorithm snake-robot --start 20,15 "$prefix/share/pixeltrace/examples/kreuz.bin" |
  grep -q '"ok": true' ||
  { echo "The example robot plug-in did not run in the installed runner." >&2; exit 1; }
# All four examples from the user's plug-in folder, as a user drops them there: in the installed
# runner (the Python ones through the installed Python module), and in the window on the
# offscreen platform when the build holds the tests.
user_plugins="$prefix/xdg/pixeltrace/plugins"
mkdir -p "$user_plugins"
cp "$prefix"/plugin-build/*.so "$prefix"/share/pixeltrace/examples/plugins/python/*.py "$user_plugins/"
for run in "row-scanner" "snake-robot --start 20,15" "row-scanner-py" "snake-robot-py --start 20,15"; do
  # shellcheck disable=SC2086 # the start option splits from the key
  answer=$(XDG_DATA_HOME="$prefix/xdg" "$prefix/bin/pixeltrace-cli" --algorithm $run \
    "$prefix/share/pixeltrace/examples/kreuz.bin" 2>&1)
  grep -q '"ok": true' <<<"$answer" ||
    { echo "The example $run did not run in the installed runner: $answer" >&2; exit 1; }
done
if [ -x "$build/tests/plugin/test_plugin_window" ]; then
  PT_INSTALLED_PLUGINS="$user_plugins" QT_QPA_PLATFORM=offscreen \
    "$build/tests/plugin/test_plugin_window" --gtest_filter='InstalledExamples.*' >/dev/null ||
    { echo "The example plug-ins did not run in the window." >&2; exit 1; }
fi

# The completion offers every option the runner's help names, and the algorithms.
completions=$(bash -c 'source "$1"
  offer() { COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _pixeltrace_cli
            printf "%s\n" "${COMPREPLY[@]}"; }
  offer "$2" -; offer "$2" --algorithm ""' \
  _ "$prefix/share/bash-completion/completions/pixeltrace-cli" "$prefix/bin/pixeltrace-cli")
for option in $("$prefix/bin/pixeltrace-cli" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' |
                  tr -d ' ,' | sort -u) line1 line2 zhang-suen moore dfs wavefront wall-follower; do
  grep -qx -- "$option" <<<"$completions" || { echo "Not completed: $option" >&2; exit 1; }
done

deb=$(ls "$build"/pixeltrace_"$version"_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
  grep -q " \./usr/$f\$" <<<"$contents" || { echo "Not in $deb: $f" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libqt6widgets6" <<<"$depends" || { echo "$deb depends on: $depends" >&2; exit 1; }
# Python only for Python plug-ins: recommended, never a dependency.
! grep -q "python" <<<"$depends" || { echo "$deb depends on Python: $depends" >&2; exit 1; }
grep -q "libpython3" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  { echo "$deb does not recommend Python." >&2; exit 1; }
grep -q "libqt6charts6" <<<"$depends" || { echo "$deb depends on: $depends" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "$deb has another version." >&2; exit 1; }
size=$(stat -c %s "$deb")
[ "$size" -le "$max_deb_bytes" ] || { echo "$deb has $size bytes, more than $max_deb_bytes." >&2; exit 1; }
# The control part holds no maintainer script: nothing in the package needs ldconfig or more.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || { echo "$deb has control files: $control" >&2; exit 1; }
# Every ELF file in the package stripped: no debug sections and no symbol table.
unpacked=$(mktemp -d)
trap 'rm -rf "$prefix" "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
while IFS= read -r f; do
  if file "$f" | grep -q ELF; then
    if readelf -S -W "$f" | grep -qE '\] \.(debug_|zdebug_|symtab)'; then
      echo "Not stripped in $deb: ${f#"$unpacked"}" >&2
      exit 1
    fi
  fi
done < <(find "$unpacked" -type f)

# lintian fails the check on any error or warning; its hints below that level are shown.
lintian_args=(--fail-on error,warning --display-info --pedantic)
if [ ${#lintian_exceptions[@]} -gt 0 ]; then
  lintian_args+=(--suppress-tags "$(IFS=,; echo "${lintian_exceptions[*]}")")
fi
lintian "${lintian_args[@]}" "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  { echo "lintian found errors or warnings in $deb." >&2; exit 1; }
echo "Install and package checked: $deb ($size bytes; $depends)"
