#!/usr/bin/env python3
"""Writes the sample catalogue into a program folder: data/avatar.dat, data/pimlo.dat,
data/avatar.inx, data/avatar.iso, color.dat, skin.dat, pimlo.cfg and data/chat.dat, and
the interface files of ui_data. The output depends only on the content definition and the
arguments.

    python3 tools/sampledata/sampledata.py --out DIR [--scale N] [--dump-png DIR]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import archive_writer  # noqa: E402
import catalogue_writer  # noqa: E402
import chat_content  # noqa: E402
import chat_writer  # noqa: E402
import content  # noqa: E402
import outfit_writer  # noqa: E402
import palette_writer  # noqa: E402
import pictures  # noqa: E402
import ui_data  # noqa: E402

OUTPUTS = ("data/avatar.dat", "data/pimlo.dat", "data/avatar.inx", "data/avatar.iso",
           "color.dat", "skin.dat", "pimlo.cfg", "data/chat.dat") + ui_data.OUTPUTS


def build(scale=1):
    """{relative path: bytes} of every file of the sample catalogue."""
    items = content.scaled_items(scale)
    table = catalogue_writer.encode_catalogue(content.BACKDROPS, content.ACTIONS,
                                              content.ACCESSORIES, items)
    archive = archive_writer.ArchiveBuilder()
    pictures.catalogue_pictures(items, archive.add)
    # The player's table file has the editor's format; the sample gives both the same
    # content (the editor drops action 1360 itself when it loads).
    files = {
        "data/avatar.dat": table,
        "data/pimlo.dat": table,
        "data/avatar.inx": archive.index_bytes(),
        "data/avatar.iso": archive.archive_bytes(),
        "color.dat": palette_writer.encode_palette(content.item_records()),
        "skin.dat": palette_writer.encode_palette(content.skin_records()),
        "pimlo.cfg": outfit_writer.encode_outfit(content.DEFAULT_OUTFIT),
        "data/chat.dat": chat_writer.encode_chat(chat_content.CHAT, chat_content.LANGUAGE_FILE_ORDER),
    }
    files.update(ui_data.build())
    return files


def write_files(out_dir, files):
    for rel, data in files.items():
        path = os.path.join(out_dir, *rel.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the sample avatar catalogue.")
    parser.add_argument("--out", required=True, help="program folder to write into")
    parser.add_argument("--scale", type=int, default=1,
                        help="multiply the number of items (for load benchmarks)")
    parser.add_argument("--dump-png", metavar="DIR",
                        help="also write previews of some pictures as PNG files")
    args = parser.parse_args(argv)
    if args.scale < 1 or args.scale > 20:
        parser.error("--scale must be between 1 and 20")
    files = build(args.scale)
    write_files(args.out, files)
    if args.dump_png:
        import preview
        preview.dump(args.dump_png, files)
    return 0


if __name__ == "__main__":
    sys.exit(main())
