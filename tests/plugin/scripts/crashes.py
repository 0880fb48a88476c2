# SPDX-License-Identifier: MIT
# A Python plug-in that would take the program down with it, in the way its option "fault"
# chooses, after colouring the cell (2, 2): 1 ends the process with os._exit(7), 2 sleeps for
# 1000 s, 3 allocates 3 GB.
import os
import time

name = "crashes"
caption = "Abstürzendes Skript"
options = [{"key": "fault", "label": "Fehler", "min": 1, "max": 3, "default": 1}]


def trace(cells, options, start):
    cells.set(2, 2, 0xFF00FF00)
    fault = options["fault"]
    if fault == 1:
        os._exit(7)
    if fault == 2:
        time.sleep(1000)
    if fault == 3:
        block = bytearray(3 * 1024 * 1024 * 1024)
        return {"figures": {}} if block else None
    return None
