"""Merges the per-character-range files of one web font into a single TTF.

Usage: merge_fonts.py OUT.ttf IN1 [IN2 ...]   (IN1 is the latin subset)
Qt does not combine glyphs of two registered files of one family, so a face
split by npm into latin / latin-ext files must become one file for Central
European letters to render in it.
"""
import os
import sys
import tempfile

from fontTools.merge import Merger
from fontTools.ttLib import TTFont


def main(out, inputs):
    with tempfile.TemporaryDirectory() as tmp:
        plain = []
        for i, path in enumerate(inputs):
            font = TTFont(path)
            font.flavor = None
            target = os.path.join(tmp, f"{i}.ttf")
            font.save(target)
            plain.append(target)
        merged = Merger().merge(plain) if len(plain) > 1 else TTFont(plain[0])
        merged.save(out)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
