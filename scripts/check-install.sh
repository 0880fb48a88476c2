#!/usr/bin/env bash
# Checks what a user gets from the built tree in build/: the desktop entry and AppStream entry pass
# their validators, an install into a temporary prefix holds every file in its place and the
# installed program answers --version, and the Debian package holds the same files and names its
# Qt dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
id=$(sed -n 's/^set(PT_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
version=$(sed -n 's/^project(PixelTrace VERSION \([0-9.]*\) .*$/\1/p' CMakeLists.txt)
[ -n "$id" ] && [ -n "$version" ] || { echo "Cannot read the program id or version." >&2; exit 1; }

desktop-file-validate "$build/packaging/$id.desktop"
appstreamcli validate --no-net "$build/packaging/$id.metainfo.xml"

# The files an install must hold, relative to its prefix.
expected=(
  bin/PixelTrace
  "share/applications/$id.desktop"
  "share/icons/hicolor/scalable/apps/$id.svg"
  "share/metainfo/$id.metainfo.xml"
  share/pixeltrace/examples/kreuz.bin
  share/pixeltrace/examples/spirale.bin
  share/pixeltrace/examples/volles-raster.bin
)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || { echo "Not installed: $f" >&2; exit 1; }
done
examples=$(find "$prefix/share/pixeltrace/examples" -name '*.bin' | wc -l)
[ "$examples" -ge 13 ] || { echo "Only $examples example patterns installed." >&2; exit 1; }
answer=$("$prefix/bin/PixelTrace" --version)
[ "$answer" = "PixelTrace $version" ] || { echo "--version answers '$answer'." >&2; exit 1; }

rm -f "$build"/pixeltrace_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pixeltrace_"$version"*_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
  grep -q " \./usr/$f\$" <<<"$contents" || { echo "Not in $deb: $f" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libqt6widgets6" <<<"$depends" || { echo "$deb depends on: $depends" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "$deb has another version." >&2; exit 1; }
echo "Install and package checked: $deb ($depends)"
