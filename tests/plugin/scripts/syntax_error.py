# SPDX-License-Identifier: MIT
# A Python plug-in with a syntax error in line 5.
name = "syntax-error"

def trace(cells, options, start)
    return None
