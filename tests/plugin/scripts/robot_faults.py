# SPDX-License-Identifier: MIT
# A Python robot whose walk goes wrong in the way its option "fault" chooses, from the start it is
# given: 0 a walk of two side neighbours, 1 a leap over a cell to a pattern cell (allowed), 2 a
# step onto a cell that was empty as the run started, 3 polylines instead of a walk.
name = "robot-faults"
caption = "Fehlerhafter Roboter"
product = "robot"
options = [{"key": "fault", "label": "Fehler", "min": 0, "max": 3, "default": 0}]


def trace(cells, options, start):
    x, y = start
    fault = options["fault"]
    cells.set(x, y, 0xFFFFA500)  # painted: still a cell of the walk, not an empty one
    if fault == 1:
        return {"robot": [(x, y), (x + 2, y)]}
    if fault == 2:
        return {"robot": [(x, y), (x, y + 1)]}
    if fault == 3:
        return {"polylines": [[(x, y)]]}
    return {"robot": [(x, y), (x + 1, y)]}
