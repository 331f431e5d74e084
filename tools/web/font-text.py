#!/usr/bin/env python3
"""Writes every character the resources can show, for cutting the fonts down.

Text files are taken as they are; JSON files are decoded first, so that a
label written as an escape ("\\u221e") keeps its character in the font.
Usage: font-text.py OUT FILE...
"""
import json
import sys


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def main(out, files):
    chars = set()
    for name in files:
        with open(name, encoding="utf-8", errors="replace") as f:
            text = f.read()
        chars.update(text)
        if name.endswith(".json"):
            try:
                for s in strings_of(json.loads(text)):
                    chars.update(s)
            except ValueError as error:
                print(f"font-text: {name} is not JSON ({error}); its raw text is kept", file=sys.stderr)
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(sorted(c for c in chars if c.isprintable())))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
