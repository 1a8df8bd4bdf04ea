#!/usr/bin/env python3
"""Fails when a file under src/ includes a header from a layer above its own.

Layers are listed bottom to top; a file may include its own layer and any
layer below it. Folders not yet present are simply absent from the tree.
"""
import pathlib
import re
import sys

CORE_ORDER = ["base", "state", "view", "records", "export", "link", "session",
              "operations", "config", "accessory", "families"]
# What each layer outside the core may include besides itself.
TOP_LAYERS = {
    "core": {"core"},
    "render": {"core", "render"},
    "gui": {"core", "render", "gui"},
    "cli": {"core", "render", "cli"},
    "sim": {"core", "sim"},
    "app": {"core", "render", "gui", "app"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def problem(source, target):
    """Why the include of `target` from `source` breaks the layers, or None."""
    if source[0] not in TOP_LAYERS or target[0] not in TOP_LAYERS:
        return None
    if target[0] not in TOP_LAYERS[source[0]]:
        return f"{target[0]}/ is not below {source[0]}/"
    if source[0] != "core" or target[0] != "core" or len(source) < 3 or len(target) < 3:
        return None
    for folder in (source[1], target[1]):
        if folder not in CORE_ORDER:
            return f"core/{folder}/ has no place in the core's layer list"
    if CORE_ORDER.index(target[1]) > CORE_ORDER.index(source[1]):
        return f"core/{target[1]}/ is above core/{source[1]}/"
    return None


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
        print(f"{len(found)} include(s) point up the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
