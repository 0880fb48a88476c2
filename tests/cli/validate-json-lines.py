#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Validates JSON Lines against the runner's schema (Debian's python3-jsonschema).

validate-json-lines.py SCHEMA DEFINITION FILE...
Every line of every FILE must be valid against SCHEMA's $defs/DEFINITION; DEFINITION may name
several, separated by "|", of which a line must match one. Prints each invalid line's place and
reason; exit status 1 when any line is invalid, 2 on bad usage. A file may be empty (the journal
of a run without colour changes).
"""
import json
import sys

import jsonschema


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    jsonschema.Draft202012Validator.check_schema(schema)
    choices = [{"$ref": "#/$defs/" + name} for name in argv[2].split("|")]
    validator = jsonschema.Draft202012Validator({"$defs": schema["$defs"], "oneOf": choices})
    failed = False
    for name in argv[3:]:
        with open(name, encoding="utf-8") as lines_file:
            for number, line in enumerate(lines_file, 1):
                errors = list(validator.iter_errors(json.loads(line)))
                if errors:
                    failed = True
                    best = jsonschema.exceptions.best_match(errors)
                    print(f"{name}:{number}: {best.message} at {list(best.absolute_path)}",
                          file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
