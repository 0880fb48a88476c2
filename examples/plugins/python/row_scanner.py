# SPDX-License-Identifier: MIT
# An example Python plug-in: the row scanner, as the C++ one beside it. It reads the grid row by
# row, top to bottom and left to right, and makes one polyline of each horizontal run of dark
# cells, colouring each cell sky blue as it reaches it.
#
# Copy it into ~/.local/share/pixeltrace/plugins: the window lists "Zeilenscanner (Python)" under
# "Eigene Algorithmen", and the runner takes --algorithm row-scanner-py (or --script FILE).

SCANNED = 0xFF87CEEB  # sky blue

name = "row-scanner-py"
caption = "Zeilenscanner (Python)"
description = "Eine Polylinie je waagrechter Folge dunkler Zellen"
product = "polylines"
line_colour = 0xFF00008B  # dark blue
legend = [(SCANNED, "gelesen")]
figures = [("cellsScanned", "Zellen gelesen: %1"), ("polylines", "Polylinien: %1")]
done_text = "Der Zeilenscanner (Python) ist fertig!"


def trace(cells, options, start):
    """Every row from the left: a dark cell opens a run or lengthens the open one, an empty cell
    or the row's end closes it. Each dark cell is coloured as it is reached: one step each."""
    runs = []
    scanned = 0
    for y in range(1, cells.height + 1):
        run = None
        for x in range(1, cells.width + 1):
            if cells.is_empty(x, y):
                run = None
                continue
            if run is None:
                run = []
                runs.append(run)
            run.append((x, y))
            scanned += 1
            cells.figure("cellsScanned", scanned)
            cells.set(x, y, SCANNED)
    return {"polylines": runs, "figures": {"polylines": len(runs)}}
