#!/usr/bin/env python3
"""Fails when a file under src/ includes a header from a layer above its own.

Layers are listed bottom to top; a file may include its own layer and any
layer below it. Folders not yet present are simply absent from the tree.
Outside the core, nothing includes a family's own headers: a front end
reaches a family through the family table and the logger session only.
"""
import pathlib
import re
import sys

CORE_ORDER = ["base", "crypto", "state", "view", "records", "export", "archive", "link", "session",
              "operations", "config", "accessory", "families", "logger", "collect"]
# The window's folders, bottom to top.
GUI_ORDER = ["dialogs", "link", "session", "config", "view", "export", "records",
             "accessory", "frame"]
# What a file outside the core may include from core/families/.
FAMILIES_SEEN_FROM_OUTSIDE = {"FamilyTable.h"}
# What each layer outside the core may include besides itself.
TOP_LAYERS = {
    "core": {"core"},
    "render": {"core", "render"},
    "gui": {"core", "render", "gui"},
    "outlets": {"core", "outlets"},
    "cli": {"core", "render", "outlets", "cli"},
    "sim": {"core", "sim"},
    "app": {"core", "render", "gui", "app"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_order(layer, order, source, target):
    """Why `target` is above `source` inside `layer`/, or None."""
    if source[0] != layer or target[0] != layer or len(source) < 3 or len(target) < 3:
        return None
    for folder in (source[1], target[1]):
        if folder not in order:
            return f"{layer}/{folder}/ has no place in the {layer} layer list"
    if order.index(target[1]) > order.index(source[1]):
        return f"{layer}/{target[1]}/ is above {layer}/{source[1]}/"
    return None


def problem(source, target):
    """Why the include of `target` from `source` breaks the layers, or None."""
    if source[0] not in TOP_LAYERS or target[0] not in TOP_LAYERS:
        return None
    if target[0] not in TOP_LAYERS[source[0]]:
        return f"{target[0]}/ is not below {source[0]}/"
    # The simulator checks the families' decoders from the outside.
    if source[0] == "sim" and target[:2] == ("core", "families"):
        return "sim/ includes nothing of core/families/"
    if (source[0] != "core" and target[:2] == ("core", "families")
            and "/".join(target[2:]) not in FAMILIES_SEEN_FROM_OUTSIDE):
        return "a family's header outside the core (use the family table or the logger session)"
    return (folder_order("core", CORE_ORDER, source, target)
            or folder_order("gui", GUI_ORDER, source, target))


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = path.relative_to(src).parts
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            why = problem(source, tuple(match.group(1).split("/"))) if match else None
            if why:
                found.append(f"{path}:{number}: includes \"{match.group(1)}\": {why}")
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
