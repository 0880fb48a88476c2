#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building, running and testing need on Debian 12, skipping apt when all is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-svg-dev
  qt6-charts-dev libqt6opengl6-dev  # the charts need the OpenGL module's CMake files
  qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  desktop-file-utils appstream dpkg-dev file lintian
  help2man locales
  netpbm libnetpbm-dev
  jq python3-jsonschema librsvg2-bin
  libgif-dev
  # The runner's results database (--db, --db-merge, --summary-from, --report).
  libsqlite3-dev
  # The report page's test opens it in a real browser, headless.
  chromium
  # Truths read as strict JSON; the stroke fonts of the Hershey corpus.
  nlohmann-json3-dev hershey-fonts-data
  # Python plug-ins: the embedded interpreter's headers and library, and pybind11's headers.
  python3-dev pybind11-dev
  # The Python module for notebooks: its arrays, and its tests.
  python3-numpy python3-pytest
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Es fehlen Pakete: ${missing[*]}; bitte als root ausführen (oder sie mit sudo apt-get installieren)." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
