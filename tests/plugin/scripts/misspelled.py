# SPDX-License-Identifier: MIT
# A script whose options are misspelled: without a word about it, they would be passed over and
# its algorithm would have none. Its own constants and lower-case helpers are no concern.
name = "misspelled"
caption = "Vertippt"
optionz = [{"key": "level", "label": "Stufe", "min": 1, "max": 5, "default": 2}]
MARK = 0xFFFF0000
step_count = 0


def trace(cells, options, start):
    return {"polylines": []}
