"""Writes every picture named in catalogue.json.
usage: python3 gen_images.py <catalogue.json> <output root>"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_avatars  # noqa: E402
import art_cards  # noqa: E402
import art_frames  # noqa: E402
import art_icons  # noqa: E402
import art_items  # noqa: E402
import art_logo  # noqa: E402
import art_table  # noqa: E402
import art_ui  # noqa: E402


def main():
    catalogue_path, root = sys.argv[1], sys.argv[2]
    with open(catalogue_path, encoding="utf-8") as f:
        catalogue = json.load(f)
    for module in (art_cards, art_avatars, art_frames, art_table, art_items, art_icons, art_ui, art_logo):
        module.generate(root, catalogue)


if __name__ == "__main__":
    main()
