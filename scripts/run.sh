#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program and starts it. What it tells the user is German,
# as the program is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ||
  { echo "Der Build-Ordner lässt sich nicht einrichten; die Meldungen darüber nennen den Grund." >&2; exit 1; }
cmake --build build --target PixelTrace -j"$(nproc)" ||
  { echo "Das Programm lässt sich nicht bauen; die Meldungen darüber nennen den Grund." >&2; exit 1; }

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Keine Anzeige gefunden: auf einer virtuellen Anzeige startet das Programm mit 'xvfb-run -a build/app/PixelTrace'." >&2
  exit 1
fi
exec build/app/PixelTrace
