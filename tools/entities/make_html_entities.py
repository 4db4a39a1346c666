#!/usr/bin/env python3
"""Writes src/windows/importer/HtmlEntityNames.inc: every named character reference of
HTML, taken from Python's own copy of the HTML standard's list (html.entities.html5), so
that the table is never typed or mended by hand. Run it again when that list grows:

    python3 tools/entities/make_html_entities.py
"""

import html.entities
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "src/windows/importer/HtmlEntityNames.inc"


def main():
    table = html.entities.html5
    # The list holds each name with its ";" and, for the old names, once more without.
    names = sorted({key[:-1] if key.endswith(";") else key for key in table})
    rows = []
    for name in names:
        text = table.get(name + ";", table.get(name))
        codes = [ord(c) for c in text]
        assert 1 <= len(codes) <= 2, name
        legacy = name in table  # also read without its ";"
        second = codes[1] if len(codes) > 1 else 0
        rows.append(f'    {{"{name}", 0x{codes[0]:X}, 0x{second:X}, {"true" if legacy else "false"}}},')
    longest = max(len(name) for name in names)
    OUT.write_text(
        "// Written by tools/entities/make_html_entities.py from Python's html.entities.html5:\n"
        "// do not edit by hand.\n"
        "// Each row: the name between \"&\" and \";\", its one or two characters, and whether\n"
        "// browsers read it also without its \";\". Sorted by name, byte by byte.\n"
        f"constexpr qsizetype kLongestEntityName = {longest};\n"
        f"constexpr std::array<EntityName, {len(rows)}> kEntityNames = {{{{\n"
        + "\n".join(rows)
        + "\n}};\n"
    )


if __name__ == "__main__":
    main()
