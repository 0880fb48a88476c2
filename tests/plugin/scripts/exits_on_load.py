# SPDX-License-Identifier: MIT
# A Python plug-in that ends the process while it loads.
import os

os._exit(3)
