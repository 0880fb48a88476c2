#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what a user and a distribution get: builds the packages the README's commands build (a
# lean Release build of the two programs in build-release/), then checks that the desktop and
# AppStream entries pass their validators, that an install into a temporary prefix holds every
# file in its place and both installed programs work, that the Debian packages (pixeltrace with
# the programs, pixeltrace-dev with the plug-in SDK) hold those files between them, each file in
# one, stripped, without maintainer scripts and within their size, and that lintian finds no
# error and no warning in either.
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
# The SDK's headers and CMake files, some 12 kB.
max_dev_deb_bytes=$((64 * 1024))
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
rm -f "$build"/pixeltrace_*.deb "$build"/pixeltrace-dev_*.deb
(cd "$build" && cpack >/dev/null)

desktop-file-validate "$build/packaging/$id.desktop"
appstreamcli validate --pedantic --no-net "$build/packaging/$id.metainfo.xml"
for shot in pixeltrace-linientrace pixeltrace-zeitleiste; do
  file "$build/packaging/screenshots/$shot.png" | grep -q 'PNG image data' ||
    { echo "Screenshot $shot.png missing." >&2; exit 1; }
done

# The files an install must hold, relative to its prefix, by the package that holds them;
# multiarch is the runner's module folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
runtime_files=(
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
  share/doc/pixeltrace/plugins.md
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
)
sdk_files=(
  include/pixeltrace/uPluginApi.h
  include/pixeltrace/uPaintBox2DIntf.h
  lib/cmake/PixelTrace/PixelTraceConfig.cmake
  lib/cmake/PixelTrace/PixelTraceConfigVersion.cmake
  share/doc/pixeltrace-dev/copyright
  share/doc/pixeltrace-dev/changelog.gz
)
python_dir=lib/python3/dist-packages
python_module=$(/usr/bin/python3 -c \
  'import sysconfig; print("pixeltrace" + sysconfig.get_config_var("EXT_SUFFIX"))')
python_files=(
  "$python_dir/$python_module"
  "$python_dir/pixeltrace.pyi"
  share/doc/python3-pixeltrace/copyright
  share/doc/python3-pixeltrace/changelog.gz
)
expected=("${runtime_files[@]}" "${sdk_files[@]}" "${python_files[@]}")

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
# The installed examples folder read whole, plug-in sources and all: every file is a pattern or
# passed over, none is refused (status 1 is a run that failed as the window reports it).
status=0
"$prefix/bin/pixeltrace-cli" --algorithm all --start 20,15 -r --json /dev/null \
  "$prefix/share/pixeltrace/examples" || status=$?
[ "$status" -le 1 ] || { echo "The runner refused an installed example ($status)." >&2; exit 1; }
# The installed Python module runs an example as the runner does.
PYTHONPATH="$prefix/$python_dir" /usr/bin/python3 -c 'import sys, pixeltrace as pt
assert pt.run("line1", sys.argv[1]).ok' "$prefix/share/pixeltrace/examples/kreuz.bin" ||
  { echo "The installed Python module did not run." >&2; exit 1; }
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
dev_deb="$build/pixeltrace-dev_${version}_all.deb"
[ -f "$dev_deb" ] || { echo "No $dev_deb." >&2; exit 1; }
python_deb=$(ls "$build"/python3-pixeltrace_"$version"_*.deb)
# Each file in its package and in no other: the SDK's in pixeltrace-dev alone.
contents=$(dpkg-deb -c "$deb")
dev_contents=$(dpkg-deb -c "$dev_deb")
for f in "${runtime_files[@]}"; do
  grep -q " \./usr/$f\$" <<<"$contents" || { echo "Not in $deb: $f" >&2; exit 1; }
done
for f in "${sdk_files[@]}"; do
  grep -q " \./usr/$f\$" <<<"$dev_contents" || { echo "Not in $dev_deb: $f" >&2; exit 1; }
done
python_contents=$(dpkg-deb -c "$python_deb")
for f in "${python_files[@]}"; do
  grep -q " \./usr/$f\$" <<<"$python_contents" || { echo "Not in $python_deb: $f" >&2; exit 1; }
done
! grep -q " \./usr/$python_dir/" <<<"$contents" || { echo "$deb holds the Python module." >&2; exit 1; }
python_depends=$(dpkg-deb -f "$python_deb" Depends)
grep -q "python3-numpy" <<<"$python_depends" ||
  { echo "$python_deb depends on: $python_depends" >&2; exit 1; }
! grep -qE ' \./usr/(include|lib/cmake)/' <<<"$contents" ||
  { echo "$deb holds the SDK." >&2; exit 1; }
strays=$(grep -v '/$' <<<"$dev_contents" |
  grep -vE ' \./usr/(include/pixeltrace|lib/cmake/PixelTrace|share/doc/pixeltrace-dev)/' || true)
[ -z "$strays" ] || { echo "$dev_deb holds more than the SDK: $strays" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libqt6widgets6" <<<"$depends" || { echo "$deb depends on: $depends" >&2; exit 1; }
# Python only for Python plug-ins: recommended, never a dependency.
! grep -q "python" <<<"$depends" || { echo "$deb depends on Python: $depends" >&2; exit 1; }
grep -q "libpython3" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  { echo "$deb does not recommend Python." >&2; exit 1; }
grep -q "libqt6charts6" <<<"$depends" || { echo "$deb depends on: $depends" >&2; exit 1; }
# The SDK goes with the programs of its very version, and with nothing else.
dev_depends=$(dpkg-deb -f "$dev_deb" Depends)
[ "$dev_depends" = "pixeltrace (= $version)" ] ||
  { echo "$dev_deb depends on: $dev_depends" >&2; exit 1; }
for package in "$deb" "$dev_deb" "$python_deb"; do
  [ "$(dpkg-deb -f "$package" Version)" = "$version" ] ||
    { echo "$package has another version." >&2; exit 1; }
done
size=$(stat -c %s "$deb")
[ "$size" -le "$max_deb_bytes" ] || { echo "$deb has $size bytes, more than $max_deb_bytes." >&2; exit 1; }
dev_size=$(stat -c %s "$dev_deb")
[ "$dev_size" -le "$max_dev_deb_bytes" ] ||
  { echo "$dev_deb has $dev_size bytes, more than $max_dev_deb_bytes." >&2; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$prefix" "$unpacked"' EXIT
for package in "$deb" "$dev_deb" "$python_deb"; do
  # The control part holds no maintainer script: nothing in the packages needs ldconfig or more.
  control=$(dpkg-deb --ctrl-tarfile "$package" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
  [ "$control" = "control md5sums " ] || { echo "$package has control files: $control" >&2; exit 1; }
  # Every ELF file in the packages stripped: no debug sections and no symbol table.
  rm -rf "${unpacked:?}"/*
  dpkg-deb -x "$package" "$unpacked"
  while IFS= read -r f; do
    if file "$f" | grep -q ELF; then
      if readelf -S -W "$f" | grep -qE '\] \.(debug_|zdebug_|symtab)'; then
        echo "Not stripped in $package: ${f#"$unpacked"}" >&2
        exit 1
      fi
    fi
  done < <(find "$unpacked" -type f)
done

# lintian fails the check on any error or warning; its hints below that level are shown.
lintian_args=(--fail-on error,warning --display-info --pedantic)
if [ ${#lintian_exceptions[@]} -gt 0 ]; then
  lintian_args+=(--suppress-tags "$(IFS=,; echo "${lintian_exceptions[*]}")")
fi
lintian "${lintian_args[@]}" "$deb" "$dev_deb" "$python_deb" 2> >(grep -v 'running with root privileges' >&2) ||
  { echo "lintian found errors or warnings in $deb, $dev_deb or $python_deb." >&2; exit 1; }
echo "Install and packages checked: $deb ($size bytes; $depends), $dev_deb ($dev_size bytes)," \
  "$python_deb"
