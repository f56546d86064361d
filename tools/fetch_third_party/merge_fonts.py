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
            font = TTFont(path, recalcTimestamp=False)
            font.flavor = None
            target = os.path.join(tmp, f"{i}.ttf")
            font.save(target)
            plain.append(target)
        merged = Merger().merge(plain) if len(plain) > 1 else TTFont(plain[0])
        # Keep the date of the source files so that a re-run writes the same bytes.
        merged.recalcTimestamp = False
        source_head = TTFont(plain[0])["head"]
        merged["head"].created = source_head.created
        merged["head"].modified = source_head.modified
        merged.save(out)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
