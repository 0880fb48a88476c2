# SPDX-License-Identifier: MIT
# A Python plug-in that goes wrong in the way its option "fault" chooses, after colouring the
# cell (2, 2) (for the tests of what a run leaves behind):
#   0 none, 1 raises ZeroDivisionError in line 25, 2 sets a cell off the grid, 3 sets a colour
#   that is not opaque, 4 returns a polyline point off the grid, 5 loops colouring cells,
#   6 loops without touching the cells, 7 loops swallowing every exception.
name = "faults"
caption = "Fehlerhaftes Skript"
options = [{"key": "fault", "label": "Fehler", "min": 0, "max": 7, "default": 0}]
figures = [("sets", "Farbänderungen: %1")]

MARK = 0xFFFF0000


def divide(a, b):
    return a / b


def trace(cells, options, start):
    fault = options["fault"]
    cells.set(2, 2, MARK)
    if fault == 0:
        return {"polylines": [[(2, 2), (3, 2)]]}
    if fault == 1:
        divide(1, 0)
    if fault == 2:
        cells.set(cells.width + 1, 3, MARK)
    if fault == 3:
        cells.set(3, 3, 0x80FF0000)
    if fault == 4:
        return {"polylines": [[(2, 2), (50, 3)]]}
    if fault == 5:
        i = 0
        while True:
            i += 1
            cells.set(3 + i % 2, 2, MARK if i % 4 < 2 else 0xFF00FF00)
    if fault == 6:
        while True:
            pass
    if fault == 7:
        while True:
            try:
                while True:
                    cells.get(1, 1)
            except Exception:
                pass
