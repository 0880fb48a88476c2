# SPDX-License-Identifier: MIT
"""The module's runs give what the runner's JSON says of the same runs."""

import json
import subprocess

import numpy as np
import pixeltrace as pt
import pytest

from conftest import run_cli

KEYS = list(pt.algorithms())
NEEDS_START = {key for key, info in pt.algorithms().items() if info["needs_start"]}


def first_pattern_cell(cells):
    """The first cell, row by row, that is not empty (the first start of "--start all")."""
    ys, xs = np.nonzero(cells != 0xFFFFFFFF)
    return (int(xs[0]) + 1, int(ys[0]) + 1) if len(xs) else (1, 1)


def hex_rows(cells):
    """The cells' rows as the JSON writes them: 8 hex digits AARRGGBB per cell."""
    return [row.astype(">u4").tobytes().hex().upper() for row in cells]


def assert_same_run(run, line):
    """Every outcome of the run equals the runner's line of it."""
    where = f"{line['pattern']} {line['algorithm']}"
    assert run.ok == line["ok"], where
    assert run.message == line["message"], where
    assert run.pixel_count == line["pixelCount"], where
    assert run.options == line["options"], where
    assert run.start == (tuple(line["start"]) if line["start"] else None), where
    assert run.figures == {key: tuple(value) if isinstance(value, list) else value
                           for key, value in line["figures"].items()}, where
    assert len(run.polylines) == len(line["polylines"]), where
    for points, polyline in zip(run.polylines, line["polylines"]):
        # The JSON writes the float32 coordinates in their shortest form.
        expected = np.array(polyline["points"], dtype=np.float32).reshape(-1, 2)
        assert np.array_equal(points.astype(np.float32), expected), where
    if line["robot"] is None:
        assert run.path is None, where
    else:
        assert np.array_equal(run.path, np.array(line["robot"]["path"]).reshape(-1, 2)), where
    assert hex_rows(run.cells) == line["cells"], where
    assert len(run.steps) == line["steps"], where


def agree_on_files(cli, files, cells_of):
    """Runs every algorithm on each file, in the module on cells_of(file) and in the runner on
    the file, and compares the outcomes run by run."""
    files = [str(f) for f in files]
    cells = {f: cells_of(f) for f in files}
    for key in KEYS:
        if key in NEEDS_START:
            # One runner call per start cell, the files that share it together.
            starts = {}
            for f in files:
                starts.setdefault(first_pattern_cell(pt.read_pattern(f)), []).append(f)
            groups = list(starts.items())
        else:
            groups = [(None, files)]
        for start, group in groups:
            arguments = ["--algorithm", key, *group]
            if start:
                arguments[2:2] = ["--start", f"{start[0]},{start[1]}"]
            lines = run_cli(cli, *arguments)
            assert [line["pattern"] for line in lines] == group
            for f, line in zip(group, lines):
                assert_same_run(pt.run(key, cells[f], start=start), line)


def test_every_algorithm_agrees_with_the_runner_on_the_examples(cli, examples):
    agree_on_files(cli, examples, lambda f: f)


def random_patterns(count):
    """Arrays of many sizes and densities, in each of the kinds of cells the module takes."""
    rng = np.random.default_rng(20270105)
    marks = np.array([0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0x80123456], np.uint32)
    for i in range(count):
        height, width = (int(n) for n in rng.integers(1, 70, size=2))
        if i % 9 == 0:
            height, width = (1, int(width)) if i % 2 else (int(height), 1)
        density = rng.uniform(0.05, 0.95)
        dark = rng.random((height, width)) < density
        kind = i % 3
        if kind == 0:
            yield dark
        elif kind == 1:
            values = np.where(dark, rng.integers(0, 128, dark.shape),
                              rng.integers(128, 256, dark.shape))
            yield values.astype(np.uint8)
        else:
            colours = marks[rng.integers(0, len(marks), dark.shape)]
            yield np.where(dark, colours, np.uint32(0xFFFFFFFF)).astype(np.uint32)


def test_every_algorithm_agrees_with_the_runner_on_random_arrays(cli, tmp_path):
    arrays = {}
    for i, cells in enumerate(random_patterns(36)):
        name = str(tmp_path / f"random-{i:02d}.bin")
        pt.write_pattern(name, cells)
        arrays[name] = cells
    agree_on_files(cli, sorted(arrays), arrays.__getitem__)


@pytest.mark.parametrize("key", KEYS)
def test_steps_equal_the_runners_steps(cli, examples, tmp_path, key):
    pattern = str(next(f for f in examples if f.name == "linie-3-zellen.bin"))
    start = first_pattern_cell(pt.read_pattern(pattern)) if key in NEEDS_START else None
    steps_file = tmp_path / "steps.jsonl"
    arguments = ["--algorithm", key, "--steps", str(steps_file), "--json", str(tmp_path / "run.jsonl")]
    if start:
        arguments += ["--start", f"{start[0]},{start[1]}"]
    subprocess.run([cli, "--quiet", "--size", "native", *arguments, pattern], check=True)
    expected = [json.loads(line) for line in steps_file.read_text().splitlines()]
    steps = pt.run(key, pattern, start=start).steps
    assert len(steps) == len(expected) > 0
    assert [(int(s["x"]), int(s["y"]), f"{int(s['from']):08X}", f"{int(s['to']):08X}")
            for s in steps] == [(e["x"], e["y"], e["from"], e["to"]) for e in expected]
