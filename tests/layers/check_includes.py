#!/usr/bin/env python3
"""Fails when a source includes a folder that its own folder may not use.

The link lines keep a call upwards from linking, but a header with nothing to link
(a value type, an inline function) would slip through them; this reads every include of
the program's folders instead. Usage: check_includes.py SOURCE_DIR
"""

import os
import re
import sys

# Each folder and the project folders it may include, besides its own. A folder listed
# here under another's name lies below it.
MAY_USE = {
    "protocol": set(),
    "link": set(),
    "clock": {"protocol"},
    "search": {"link", "protocol"},
    "session": {"clock", "search", "link", "protocol"},
    "hunt": {"session", "clock", "search", "link", "protocol"},
    "ui/look": set(),
    "ui/texts": {"hunt", "session", "clock", "search", "link", "protocol"},
    "ui/widgets": {"ui/look", "ui/texts", "hunt", "session", "clock", "search", "link",
                   "protocol"},
    "ui/windows": {"ui/widgets", "ui/look", "ui/texts", "hunt", "session", "clock",
                   "search", "link", "protocol"},
    "tools": {"link", "protocol"},
    "buildtools": {"ui/look"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """The folder of MAY_USE that a path ("ui/look/x.h") lies in; none for others."""
    for folder in sorted(MAY_USE, key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def main():
    source_dir = sys.argv[1]
    faults = []
    checked = 0
    for folder in MAY_USE:
        for root, _, files in os.walk(os.path.join(source_dir, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                rel = os.path.relpath(path, source_dir)
                own = folder_of(rel)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                checked += 1
                for included in INCLUDE.findall(text):
                    if "/" not in included:
                        continue  # a file of the same folder
                    target = folder_of(included)
                    if target is None or target == own:
                        continue
                    if target not in MAY_USE[own]:
                        faults.append(f"{rel}: includes {included} ({own}/ may not use {target}/)")
    for fault in faults:
        print(fault)
    print(f"{checked} files of {len(MAY_USE)} folders read, {len(faults)} includes upwards")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
