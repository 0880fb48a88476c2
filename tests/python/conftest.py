# SPDX-License-Identifier: MIT
"""Shared fixtures: the runner and the examples of this build, and the runner's JSON of a run."""

import json
import os
import pathlib
import subprocess

import pytest


@pytest.fixture(scope="session")
def cli():
    """The path of this build's pixeltrace-cli."""
    return os.environ["PT_CLI"]


@pytest.fixture(scope="session")
def examples():
    """This build's example patterns, every .bin below the examples folder, sorted."""
    folder = pathlib.Path(os.environ["PT_EXAMPLES"])
    files = sorted(folder.rglob("*.bin"))
    assert files, f"no examples below {folder}"
    return files


def run_cli(cli, *arguments):
    """The runner's JSON lines of the run it makes with these arguments, as dicts."""
    done = subprocess.run([cli, "--quiet", "--size", "native", "--cells", "visible", *arguments],
                          capture_output=True, text=True, check=False)
    lines = [json.loads(line) for line in done.stdout.splitlines()]
    assert lines, f"pixeltrace-cli gave no JSON: {done.stderr}"
    return lines
