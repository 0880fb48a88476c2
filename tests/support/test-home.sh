# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by what runs the tests (run-in-test-home.sh, which CTest starts each test through)
# and by scripts/check-install.sh, which tries the installed programs.

# pt_enter_test_home FOLDER
# Empties FOLDER (made if missing) and points the home, every XDG folder and the temporary
# folder of this shell and all it starts there, so that no test reads the plug-ins, settings,
# caches or desktop folders of the user who runs it, and no test writes into them; two tests
# never share one. The folders stay after the run for a look at what a test left behind.
pt_enter_test_home() {
  local folder=$1
  [ -n "$folder" ] || { echo "pt_enter_test_home: no folder named" >&2; return 1; }
  rm -rf -- "$folder"
  mkdir -p -- "$folder"/home/.config "$folder"/home/.local/share "$folder"/home/.local/state \
    "$folder"/home/.cache "$folder"/data-dirs "$folder"/config-dirs "$folder"/tmp
  # Qt refuses a runtime folder that others may read.
  mkdir -m 0700 -- "$folder"/runtime
  folder=$(cd -- "$folder" && pwd)
  export HOME="$folder/home"
  export XDG_CONFIG_HOME="$HOME/.config"
  export XDG_DATA_HOME="$HOME/.local/share"
  export XDG_STATE_HOME="$HOME/.local/state"
  export XDG_CACHE_HOME="$HOME/.cache"
  export XDG_RUNTIME_DIR="$folder/runtime"
  # The system-wide lists, too: an installed PixelTrace's data or settings must not count.
  export XDG_DATA_DIRS="$folder/data-dirs"
  export XDG_CONFIG_DIRS="$folder/config-dirs"
  # Temporary files of the test (QDir::tempPath, testing::TempDir) beside it, not in a /tmp
  # that other runs of the same tests share.
  export TMPDIR="$folder/tmp"
  export TEST_TMPDIR="$folder/tmp"
  # Files a non-interactive bash or sh would read first.
  unset BASH_ENV ENV
}
