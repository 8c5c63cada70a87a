#!/usr/bin/env python3
"""Puts beside a Windows program what it loads, so that its folder runs on a PC without
Qt or a compiler installed: the Qt plugins named, every DLL that the program and those
plugins import, and the DLLs those import in turn, as the binaries' import tables name
them (read with MinGW's objdump -p), and Qt's German texts for the Qt modules among
them. This is what windeployqt does on Windows, for a build made on another system.

A DLL is copied when it is found in one of the --search folders (Qt's bin folder, the
compiler's runtime folders); one found in none of them is taken to be Windows' own
(KERNEL32.dll, USER32.dll, ...) and listed as such. Whether Windows really has each of
those is shown by starting the folder on Windows (scripts/test-windows does, under wine).

Usage:
  deploy.py --folder DIR --program DIR/tamrelo.exe --objdump OBJDUMP [--strip STRIP]
            --search DIR... [--plugin QT_PLUGINS/KIND/NAME.dll...]
            [--lconvert LCONVERT --translations DIR]

--plugin           a plugin to carry; it goes into DIR/KIND/ (platforms/qwindows.dll)
--strip            strips the symbols and debug sections off each DLL copied
--translations     the folder of Qt's translation catalogues (qtbase_de.qm, ...); the
                   German ones of the Qt modules deployed are merged with lconvert into
                   DIR/translations/qt_de.qm, which the program loads for Qt's own texts
--only-translations  copies nothing: only Qt's German texts of the modules the program
                   loads (a test program beside which they must lie)
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

IMPORT_LINE = re.compile(r"^\s*DLL Name:\s*(\S+)\s*$", re.M)
QT_MODULE_DLL = re.compile(r"^Qt6(\w+?)d?\.dll$", re.I)
# Qt modules whose texts are in the catalogue of Qt's base (qtbase_de.qm); every other
# module has a catalogue of its own, named after it (qtserialport_de.qm).
QT_BASE_MODULES = {"core", "gui", "widgets", "printsupport", "opengl", "openglwidgets",
                   "network", "sql", "test", "dbus", "concurrent", "xml"}
LANGUAGE = "de"
CATALOGUE_FOLDER = "translations"
CATALOGUE = f"qt_{LANGUAGE}.qm"


def fail(message):
    print(f"deploy: {message}", file=sys.stderr)
    sys.exit(1)


def imports(objdump, binary):
    result = subprocess.run([objdump, "-p", binary], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{objdump} cannot read {binary}:\n{result.stderr}")
    return IMPORT_LINE.findall(result.stdout)


def index_folders(folders):
    """Every DLL in the folders by its name in lower case (Windows ignores the case);
    the first folder that has a name wins."""
    found = {}
    for folder in folders:
        if not os.path.isdir(folder):
            fail(f"no folder {folder}")
        for name in sorted(os.listdir(folder)):
            if name.lower().endswith(".dll"):
                found.setdefault(name.lower(), os.path.join(folder, name))
    return found


def copy(source, target, strip):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if strip:
        subprocess.run([strip, "--strip-unneeded", "-o", target, source], check=True)
    else:
        shutil.copyfile(source, target)


def catalogues_for(qt_dlls, translations):
    wanted = []
    for dll in sorted(qt_dlls):
        match = QT_MODULE_DLL.match(dll)
        if not match:
            continue
        module = match.group(1).lower()
        name = "qtbase" if module in QT_BASE_MODULES else f"qt{module}"
        path = os.path.join(translations, f"{name}_{LANGUAGE}.qm")
        if name == "qtbase" and not os.path.isfile(path):
            fail(f"Qt's German texts are missing: no {path}")
        if os.path.isfile(path) and path not in wanted:
            wanted.append(path)
    return wanted


def main():
    parser = argparse.ArgumentParser(add_help=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--strip")
    parser.add_argument("--search", nargs="+", required=True)
    parser.add_argument("--plugin", nargs="*", default=[])
    parser.add_argument("--lconvert")
    parser.add_argument("--translations")
    parser.add_argument("--only-translations", action="store_true")
    args = parser.parse_args()

    if not os.path.isfile(args.program):
        fail(f"no program {args.program}")
    available = index_folders(args.search)

    copying = not args.only_translations
    pending = [args.program]
    for plugin in args.plugin:
        if not os.path.isfile(plugin):
            fail(f"no plugin {plugin}")
        kind = os.path.basename(os.path.dirname(plugin))
        target = os.path.join(args.folder, kind, os.path.basename(plugin))
        copy(plugin, target, args.strip)
        pending.append(target)

    deployed, from_windows, seen = [], set(), set()
    while pending:
        binary = pending.pop(0)
        for name in imports(args.objdump, binary):
            key = name.lower()
            if key in seen:
                continue
            seen.add(key)
            if key not in available:
                from_windows.add(name)
                continue
            source = available[key]
            deployed.append(os.path.basename(source))
            if copying:
                target = os.path.join(args.folder, os.path.basename(source))
                copy(source, target, args.strip)
                pending.append(target)
            else:
                pending.append(source)

    if copying:
        print(f"deploy: {len(deployed)} DLLs beside {os.path.basename(args.program)}: "
              + ", ".join(sorted(deployed, key=str.lower)))
        print("deploy: from Windows: " + ", ".join(sorted(from_windows, key=str.lower)))

    if args.translations:
        if not args.lconvert:
            fail("--translations needs --lconvert")
        sources = catalogues_for(deployed, args.translations)
        target = os.path.join(args.folder, CATALOGUE_FOLDER, CATALOGUE)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        subprocess.run([args.lconvert, "-o", target, *sources], check=True)
        print(f"deploy: {CATALOGUE_FOLDER}/{CATALOGUE} from "
              + ", ".join(os.path.basename(s) for s in sources))


if __name__ == "__main__":
    main()
