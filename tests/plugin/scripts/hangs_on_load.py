# SPDX-License-Identifier: MIT
# A Python plug-in that never finishes loading.
while True:
    pass
