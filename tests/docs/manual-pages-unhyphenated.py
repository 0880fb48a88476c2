#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The manual pages, as man formats them at several terminal widths, break no word at a line's end
except at a hyphen the page itself writes: the formatter's hyphenation patterns are English and
split German words wrongly ("gespe-ichert").

Usage: manual-pages-unhyphenated.py PAGE.1.gz ..."""
import gzip
import re
import subprocess
import sys

HYPHEN = "\u2010"  # what groff shows for a hyphen, written or made by hyphenation


def formatted(source, width):
    return subprocess.run(
        ["groff", "-man", "-Tutf8", "-P-cbou", "-rLL=%dn" % width, "-K", "utf-8"],
        input=source.encode("utf-8"), capture_output=True, check=True).stdout.decode("utf-8")


def broken_words(source, text):
    """The words of text split at a line's end where source has no hyphen between the parts."""
    written = source.replace("\\-", "-")
    lines = text.splitlines()
    found = []
    for line, following in zip(lines, lines[1:]):
        if not line.endswith(HYPHEN) or not following.strip():
            continue
        before = line.split()[-1][:-1].replace(HYPHEN, "-")
        after = following.split()[0].replace(HYPHEN, "-")
        after = re.sub(r"[.,;:)\"]+$", "", after)
        if before + "-" + after not in written:
            found.append(before + HYPHEN + after)
    return found


def main(pages):
    failures = 0
    for page in pages:
        source = gzip.open(page, "rt", encoding="utf-8").read()
        for width in (40, 50, 60, 70, 80):
            for word in broken_words(source, formatted(source, width)):
                print("%s at %d columns: %s" % (page, width, word))
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
