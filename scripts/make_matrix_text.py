#!/usr/bin/env python3
# Writes the matrix text resource (row header lines and cell lines) from the figures of the contradiction matrix.
import sys

source, target = sys.argv[1], sys.argv[2]
rows = [line.rstrip("\n").split("\t") for line in open(source, encoding="ascii") if line.strip()]
assert len(rows) == 39 and all(len(cells) == 39 for cells in rows)
with open(target, "w", encoding="utf-8", newline="\n") as out:
    for number, cells in enumerate(rows, start=1):
        out.write(f"{number})\n")
        for cell in cells:
            out.write(cell + "\n")
    out.write("\n\n\n \n \n")
