# SPDX-License-Identifier: MIT
"""The module's own behaviour: what it takes, what a run holds, its files, scores and errors."""

import ast
import csv
import os
import pathlib
import pydoc
import subprocess
import sys
import threading
import time

import numpy as np
import pixeltrace as pt
import pytest

BLACK, WHITE = 0xFF000000, 0xFFFFFFFF


def cross(height=9, width=11):
    """A bool cross of one-cell lines through the middle of the pattern."""
    cells = np.zeros((height, width), bool)
    cells[height // 2, 1:-1] = True
    cells[1:-1, width // 2] = True
    return cells


def test_algorithms_describe_options_and_figures_that_runs_use():
    algorithms = pt.algorithms()
    assert {"line1", "line2", "zhang-suen", "dfs"} <= set(algorithms)
    for key, info in algorithms.items():
        assert info["key"] == key and info["caption"]
        for option in info["options"]:
            if option["kind"] == "integer":
                assert option["min"] <= option["default"] <= option["max"]
            else:
                assert option["default"] in [choice["key"] for choice in option["choices"]]
        start = (6, 5) if info["needs_start"] else None
        run = pt.run(key, cross(), start=start)
        assert list(run.figures) == [figure["key"] for figure in info["figures"]]
        assert run.options == {option["name"]: option["default"] for option in info["options"]}
        assert (run.path is not None) == (info["product"] == "robot-path")


@pytest.mark.parametrize("cells", [
    cross(),
    np.where(cross(), 0, 255).astype(np.uint8),
    np.where(cross(), 127, 128).astype(np.uint8),  # the threshold itself is dark
    np.where(cross(), BLACK, WHITE).astype(np.uint32),
    np.asfortranarray(cross()),  # not C-contiguous
    np.ascontiguousarray(cross().T).T,  # a transposed view
    np.repeat(np.repeat(cross(), 2, 0), 3, 1)[::2, ::3],  # a strided view
], ids=["bool", "uint8", "uint8-threshold", "uint32", "fortran", "transposed", "strided"])
def test_every_kind_of_array_gives_the_same_cells(cells):
    expected = pt.run("zhang-suen", cross())
    run = pt.run("zhang-suen", cells)
    assert np.array_equal(run.cells, expected.cells)
    assert run.figures == expected.figures


def test_threshold_decides_which_uint8_values_are_dark():
    gray = np.array([[0, 50, 100, 150, 200, 255]], np.uint8)
    for threshold, dark in [(127, 3), (0, 1), (150, 4), (255, 6)]:
        cells = pt.run("line1", gray, threshold=threshold).cells
        start = pt.run("zhang-suen", gray, threshold=threshold).cells
        assert np.count_nonzero(start != WHITE) == dark, threshold
        assert cells.shape == (1, 6)


def test_cells_leave_the_border_out_and_keep_row_order():
    cells = np.full((3, 5), WHITE, np.uint32)
    cells[0, 4] = BLACK
    run = pt.run("zhang-suen", cells)
    assert run.cells.shape == (3, 5) and run.cells.dtype == np.uint32
    assert run.cells[0, 4] != WHITE and np.count_nonzero(run.cells != WHITE) == 1


def test_a_pattern_file_is_taken_by_any_kind_of_name(tmp_path):
    name = tmp_path / "kreuz.bin"
    pt.write_pattern(name, cross())
    runs = [pt.run("line1", n) for n in (str(name), name, os.fsencode(name))]
    for run in runs:
        assert np.array_equal(run.cells, runs[0].cells)
        assert [p.tolist() for p in run.polylines] == [p.tolist() for p in runs[0].polylines]
    assert np.array_equal(pt.read_pattern(name), np.where(cross(), BLACK, WHITE))


def test_options_are_taken_by_json_name_or_command_line_name():
    line2 = [pt.run("line2", cross(), maxLineWidth=3), pt.run("line2", cross(), max_line_width=3)]
    assert [run.options for run in line2] == [{"maxLineWidth": 3}] * 2
    dfs = pt.run("dfs", cross(), start=(6, 5), order="south-before-east")
    assert dfs.options == {"order": "south-before-east"} and dfs.start == (6, 5)
    left = pt.run("dfs", cross(), start=(6, 5))
    assert not np.array_equal(dfs.path, left.path)


@pytest.mark.parametrize("call, words", [
    (lambda: pt.run("nope", cross()), "unbekannter Algorithmus 'nope'"),
    (lambda: pt.run("line1", cross(), maxLineWidth=3), "line1 hat keine Optionen"),
    (lambda: pt.run("line2", cross(), width=3), "unbekannte Option width"),
    (lambda: pt.run("line2", cross(), maxLineWidth=21), "'21' ist keine ganze Zahl von 1 bis 20"),
    (lambda: pt.run("line2", cross(), maxLineWidth=0), "'0' ist keine ganze Zahl von 1 bis 20"),
    (lambda: pt.run("line2", cross(), maxLineWidth=10**30), "ist keine ganze Zahl von 1 bis 20"),
    (lambda: pt.run("line2", cross(), maxLineWidth=True), "ist keine ganze Zahl"),
    (lambda: pt.run("line2", cross(), maxLineWidth="5"), "ist keine ganze Zahl"),
    (lambda: pt.run("moore", cross(), holes="all"), "ist keiner der Werte outer oder with-holes"),
    (lambda: pt.run("moore", cross(), holes=1), "ist keiner der Werte"),
    (lambda: pt.run("dfs", cross()), "dfs braucht eine Startzelle"),
    (lambda: pt.run("line1", cross(), start=(1, 1)), "start gilt nicht für line1"),
    (lambda: pt.run("dfs", cross(), start=(12, 1)), r"liegt außerhalb des Musters \(11 × 9\)"),
    (lambda: pt.run("dfs", cross(), start=(0, 1)), "liegt außerhalb des Musters"),
    (lambda: pt.run("dfs", cross(), start=(1, 2, 3)), "start braucht zwei ganze Zahlen"),
    (lambda: pt.run("dfs", cross(), start="ab"), "start braucht zwei ganze Zahlen"),
    (lambda: pt.run("dfs", cross(), start=(1.5, 2)), "start braucht zwei ganze Zahlen"),
    (lambda: pt.run("dfs", cross(), start=5), "start braucht zwei ganze Zahlen"),
    (lambda: pt.run("line1", np.zeros((3, 3, 3), bool)), "zweidimensionales Feld"),
    (lambda: pt.run("line1", np.zeros((0, 4), bool)), "keine Zellen"),
    (lambda: pt.run("line1", np.zeros((1, 8193), bool)), "mehr als 8192 × 8192 Zellen"),
    (lambda: pt.run("line1", np.zeros((4, 4))), "float64 werden nicht unterstützt"),
    (lambda: pt.run("line1", [[True]]), "weder ein NumPy-Feld"),
    (lambda: pt.run("line1", cross(), threshold=256), "threshold: 256"),
    (lambda: pt.score(pt.run("line1", cross()), [np.zeros((3, 3))]), "N × 2"),
    (lambda: pt.score(pt.run("line1", cross()), [[(1, 1)]], tolerance=-1), "tolerance"),
])
def test_bad_arguments_raise_value_error_in_german(call, words):
    with pytest.raises(ValueError, match=words):
        call()


def test_largest_pattern_side_is_taken():
    run = pt.run("zhang-suen", np.zeros((1, 8192), bool))
    assert run.ok and run.cells.shape == (1, 8192)


def test_files_that_cannot_be_used_raise_os_error_or_value_error(tmp_path):
    missing = tmp_path / "fehlt.bin"
    with pytest.raises(FileNotFoundError, match="konnte nicht geöffnet werden"):
        pt.read_pattern(missing)
    with pytest.raises(FileNotFoundError):
        pt.run("line1", missing)
    with pytest.raises(OSError, match="keine reguläre Datei"):
        pt.read_pattern(tmp_path)
    damaged = tmp_path / "kaputt.bin"
    damaged.write_bytes(b"\x05\x00")
    with pytest.raises(ValueError, match="beschädigt oder keine Pixelmuster-Datei"):
        pt.read_pattern(damaged)
    picture = tmp_path / "bild.bin"
    picture.write_bytes(b"\x89PNG\r\n\x1a\n" + bytes(64))
    with pytest.raises(ValueError, match="keine Pixelmuster-Datei"):
        pt.read_pattern(picture)
    with pytest.raises(OSError, match="konnte nicht gespeichert werden"):
        pt.write_pattern(tmp_path / "kein-ordner" / "x.bin", cross())
    with pytest.raises(FileNotFoundError):
        pt.read_truth(tmp_path / "fehlt.truth.json")
    bad_truth = tmp_path / "bad.truth.json"
    bad_truth.write_text('{"polylines": 3}')
    with pytest.raises(ValueError):
        pt.read_truth(bad_truth)


def test_a_bad_array_leaves_an_earlier_file_as_it_was(tmp_path):
    name = tmp_path / "muster.bin"
    pt.write_pattern(name, cross())
    with pytest.raises(ValueError):
        pt.write_pattern(name, np.zeros((2, 2)))
    assert np.array_equal(pt.read_pattern(name), np.where(cross(), BLACK, WHITE))


def test_written_patterns_read_back_at_their_size(tmp_path):
    rng = np.random.default_rng(7)
    for shape in [(1, 1), (1, 300), (300, 1), (31, 41)]:
        colours = rng.integers(0, 2**32, size=shape, dtype=np.uint32)
        pt.write_pattern(tmp_path / "m.bin", colours)
        assert np.array_equal(pt.read_pattern(tmp_path / "m.bin"), colours), shape


def test_steps_replay_the_run_from_its_start_cells():
    start = np.where(cross(), BLACK, WHITE).astype(np.uint32)
    for key in pt.algorithms():
        needs = pt.algorithms()[key]["needs_start"]
        run = pt.run(key, start, start=(6, 5) if needs else None)
        assert run.steps.dtype.names == ("x", "y", "from", "to")
        cells = start.copy()
        for step in run.steps:
            assert cells[step["y"] - 1, step["x"] - 1] == step["from"], key
            cells[step["y"] - 1, step["x"] - 1] = step["to"]
        assert np.array_equal(cells, run.cells), key


def test_scores_equal_the_runners_metrics(cli, examples, tmp_path):
    truths = [f for f in examples if (f.parent / (f.stem + ".truth.json")).exists()][:12]
    assert truths
    metrics = tmp_path / "metrics.csv"
    for key in ("line1", "zhang-suen", "moore"):
        subprocess.run([cli, "--quiet", "--size", "native", "--algorithm", key, "--json",
                        os.devnull, "--metrics", str(metrics), *map(str, truths)], check=True)
        with open(metrics, newline="") as table:
            rows = list(csv.DictReader(table))
        assert len(rows) == len(truths)
        for pattern, row in zip(truths, rows):
            scores = pt.score(pt.run(key, pattern), pattern.parent / (pattern.stem + ".truth.json"))
            for column, value in scores.items():
                if column == "runMs":
                    continue
                text = row[column]
                if value is None:
                    assert text == "", (pattern, key, column)
                else:
                    decimals = len(text.partition(".")[2])
                    assert abs(value - float(text)) <= 0.5 * 10**-decimals + 1e-9, \
                        (pattern, key, column, value, text)


def test_a_truth_as_arrays_scores_as_its_file(examples):
    pattern = next(f for f in examples if (f.parent / (f.stem + ".truth.json")).exists())
    truth_file = pattern.parent / (pattern.stem + ".truth.json")
    truth = pt.read_truth(truth_file)
    assert truth and all(line.ndim == 2 and line.shape[1] == 2 for line in truth)
    run = pt.run("zhang-suen", pattern)
    assert pt.score(run, truth) == {**pt.score(run, truth_file), "runMs": run.run_ms}
    own = pt.score(run, run.polylines, tolerance=0.0)
    assert own["recall"] == own["precision"] == 1.0 and own["hausdorff"] == 0.0
    # Moved 20 cells both ways: out of reach at one cell, within reach at 20 * sqrt(2).
    far = [line + 20.0 for line in run.polylines]
    assert pt.score(run, far)["precision"] == 0.0
    assert pt.score(run, far, tolerance=28.3)["precision"] == 1.0


def test_a_robots_scores_leave_the_polyline_figures_out():
    scores = pt.score(pt.run("dfs", cross(), start=(6, 5)), [np.array([[2, 5], [10, 5]])])
    assert scores["moves"] is not None and scores["polylines"] is None


def test_run_shows_itself_as_the_runners_svg():
    run = pt.run("zhang-suen", cross())
    svg = run._repr_svg_()
    assert svg.lstrip().startswith(("<svg", "<?xml")) and 'id="polyline-0"' in svg
    assert "zhang-suen" in repr(run) and "11x9" in repr(run)


def test_the_interpreter_runs_on_during_a_run():
    # A run of a quarter of a second or more; the main thread samples the clock meanwhile.
    cells = np.ones((2000, 2000), bool)
    span = {}

    def work():
        span["start"] = time.monotonic()
        pt.run("zhang-suen", cells)
        span["end"] = time.monotonic()

    samples = []
    worker = threading.Thread(target=work)
    worker.start()
    while worker.is_alive():
        samples.append(time.monotonic())
        time.sleep(0.002)
    worker.join()
    start, end = span["start"], span["end"]
    middle = [t for t in samples if start + 0.3 * (end - start) < t < start + 0.7 * (end - start)]
    assert middle, f"no sample during the {end - start:.2f} s run"


def test_help_and_stub_describe_every_function():
    for name in ("algorithms", "run", "score", "read_pattern", "write_pattern", "read_truth"):
        assert getattr(pt, name).__doc__, name
    text = pydoc.render_doc(pt.run, renderer=pydoc.plaintext)
    assert "threshold=127" in text and "maxLineWidth" in text and "OSError" in text
    stub = pathlib.Path(pt.__file__).with_name("pixeltrace.pyi")
    declared = {node.name for node in ast.parse(stub.read_text()).body
                if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    public = {name for name in dir(pt) if not name.startswith("_")}
    assert declared == public


def test_readme_one_liner_prints_the_figures():
    code = ("import pixeltrace as pt, numpy as np; "
            "print(pt.run('zhang-suen', np.ones((300, 400), bool)).figures)")
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    figures = ast.literal_eval(done.stdout)
    assert figures["polylines"] == 1 and figures["skeletonCells"] > 0
