#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""scripts/run.sh tells its user in German what stops it, as the program speaks German: without a
display (naming the way to start under a virtual one), when the build fails, and when packages
are missing and it does not run as root. The script runs in a copy of the scripts folder, with
cmake, dpkg-query and id replaced by stand-ins that answer as each case needs.

Usage: run-script-german.py SOURCE_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile


def stand_in(folder, name, script):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("#!/bin/sh\n" + script + "\n")
    os.chmod(path, 0o755)


def run_case(source, cmake, packages_missing):
    with tempfile.TemporaryDirectory() as root:
        os.mkdir(os.path.join(root, "scripts"))
        for name in ("run.sh", "install-deps.sh"):
            shutil.copy(os.path.join(source, "scripts", name), os.path.join(root, "scripts", name))
        bin_dir = os.path.join(root, "bin")
        os.mkdir(bin_dir)
        stand_in(bin_dir, "cmake", cmake)
        stand_in(bin_dir, "dpkg-query", "exit 1" if packages_missing else
                 "echo 'install ok installed'")
        stand_in(bin_dir, "id", "echo 1000")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "")
        done = subprocess.run(["bash", os.path.join(root, "scripts", "run.sh")], env=env,
                              capture_output=True, text=True)
        return done.returncode, done.stderr


CASES = [
    # what the stand-ins do, what the user must read
    ("no display", "exit 0", False,
     ["Keine Anzeige gefunden", "xvfb-run -a build/app/PixelTrace"]),
    ("build fails", 'case "$*" in *--build*) exit 2;; esac', False,
     ["Das Programm lässt sich nicht bauen"]),
    ("packages missing", "exit 0", True, ["Es fehlen Pakete", "als root"]),
]
ENGLISH = ["No display", "Missing packages", "run this as root", "start the program"]


def main(source):
    failures = 0
    for name, cmake, missing, expected in CASES:
        code, said = run_case(source, cmake, missing)
        problems = [] if code != 0 else ["exit status 0"]
        problems += ["does not say %r" % text for text in expected if text not in said]
        problems += ["says %r" % text for text in ENGLISH if text in said]
        for problem in problems:
            print("%s: %s; it said: %s" % (name, problem, said.strip()))
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
