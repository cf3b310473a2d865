#!/usr/bin/env python3
"""Resolves a merge conflict in data/Lang.txt: keeps the lines of both sides,
the first line of each source text, in file order, CR LF, Windows-1252."""
import re
import sys

path = sys.argv[1] if len(sys.argv) > 1 else "data/Lang.txt"
raw = open(path, "rb").read()
out, keys = [], set()
for line in re.split(rb"\r\n|\n", raw):
    if line.startswith((b"<<<<<<<", b"=======", b">>>>>>>")) or not line:
        continue
    m = re.match(rb"[^{]*\{([^}]*)", line)
    key = m.group(1) if m else line
    if key in keys:
        continue
    keys.add(key)
    out.append(line)
open(path, "wb").write(b"\r\n".join(out) + b"\r\n")
