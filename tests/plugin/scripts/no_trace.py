# SPDX-License-Identifier: MIT
# A Python plug-in that describes its algorithm but has no trace function.
name = "no-trace"
caption = "Ohne trace"
