# SPDX-License-Identifier: MIT
# An example Python plug-in: the snake robot, as the C++ one beside it. From the clicked start
# cell it finds the region of dark cells joined to it by side neighbours, then, after the start,
# visits the rest of that region row by row, top to bottom, left to right in the start's row and
# in every other row from it, right to left in the others (boustrophedon), colouring each cell
# orange as it enters it. Its path is the order of its visits.
#
# Copy it into ~/.local/share/pixeltrace/plugins: the window lists "Schlangenroboter (Python)"
# under "Eigene Algorithmen", and the runner takes --algorithm snake-robot-py --start X,Y.

VISITED = 0xFFFFA500  # orange

name = "snake-robot-py"
caption = "Schlangenroboter (Python)"
description = "Besucht das Gebiet des Startpunkts Zeile für Zeile"
product = "robot"  # waits for a start cell
legend = [(VISITED, "besucht")]
figures = [("cellsVisited", "Zellen besucht: %1")]
start_text = "Schlangenroboter (Python) - Bitte Startpunkt selektieren!"
done_text = "Der Schlangenroboter (Python) ist fertig!"


def region_of(cells, start):
    """The start and the dark cells joined to it by side neighbours."""
    region = [start]
    seen = {start}
    for x, y in region:
        for n in ((x, y - 1), (x + 1, y), (x, y + 1), (x - 1, y)):
            inside = 1 <= n[0] <= cells.width and 1 <= n[1] <= cells.height
            if inside and n not in seen and not cells.is_empty(*n):
                seen.add(n)
                region.append(n)
    return region


def trace(cells, options, start):
    region = region_of(cells, start)
    sx, sy = start
    # The start first, then row by row; every other row from the right.
    rest = sorted(region[1:], key=lambda c: (c[1], c[0] if (c[1] - sy) % 2 == 0 else -c[0]))
    path = [start] + rest
    for visited, (x, y) in enumerate(path, 1):
        cells.figure("cellsVisited", visited)
        cells.set(x, y, VISITED)
    return {"robot": path}
