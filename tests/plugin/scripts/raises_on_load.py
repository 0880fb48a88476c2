# SPDX-License-Identifier: MIT
# A Python plug-in that raises while it is read, in line 5.
name = "raises-on-load"
caption = "Wirft beim Laden"
options = {}["missing"]
