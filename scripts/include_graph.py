#!/usr/bin/python3
"""Prints which folder of src/ includes which, and fails when the folders include each other in a circle, when the
core (src/engine/) includes another folder, or when a Qt header can be reached from the core.

    scripts/include_graph.py [src folder]
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.MULTILINE)
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+/[^"]+)"', re.MULTILINE)
# <QString>, <QtCore/qstring.h>, <qglobal.h>, and the same in quotes.
QT_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]((?:Qt[A-Za-z]*/|Q[A-Za-z])[^>"]*|q[a-z0-9_]+\.h)[>"]', re.MULTILINE)
CORE = "engine"


def sources(path):
    for root, _, files in os.walk(path):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(root, name)


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def folder_graph(src):
    graph = {}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        targets = set()
        for name in sources(path):
            targets.update(INCLUDE.findall(read(name)))
        graph[folder] = sorted(t for t in targets if t != folder)
    return graph


def find_circle(graph):
    """One circle of folders as a list, or None."""
    state = {}

    def visit(folder, trail):
        state[folder] = "open"
        for target in graph.get(folder, []):
            if state.get(target) == "open":
                return trail[trail.index(target):] + [target]
            if target not in state:
                circle = visit(target, trail + [target])
                if circle:
                    return circle
        state[folder] = "done"
        return None

    for folder in graph:
        if folder not in state:
            circle = visit(folder, [folder])
            if circle:
                return circle
    return None


def qt_in_core(src):
    """Each Qt header the core reaches, directly or through the project's files it includes, with the way there."""
    found = []
    core = os.path.join(src, CORE)
    if not os.path.isdir(core):
        return found
    for start in sources(core):
        trail = {start: [os.path.relpath(start, src)]}
        queue = [start]
        while queue:
            path = queue.pop(0)
            text = read(path)
            for header in QT_INCLUDE.findall(text):
                found.append(" -> ".join(trail[path] + ["<%s>" % header]))
            for included in PROJECT_INCLUDE.findall(text):
                target = os.path.join(src, included)
                if os.path.isfile(target) and target not in trail:
                    trail[target] = trail[path] + [included]
                    queue.append(target)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    graph = folder_graph(src)
    for folder, targets in graph.items():
        print("%-10s -> %s" % (folder, ", ".join(targets) if targets else "(nothing)"))
    status = 0
    circle = find_circle(graph)
    if circle:
        print("circle: " + " -> ".join(circle), file=sys.stderr)
        status = 1
    if graph.get(CORE):
        print("the core (%s) includes other folders: %s" % (CORE, ", ".join(graph[CORE])), file=sys.stderr)
        status = 1
    for way in qt_in_core(src):
        print("a Qt header in the core: " + way, file=sys.stderr)
        status = 1
    if status == 0:
        print("no circle; the core includes nothing but itself and no Qt")
    return status


if __name__ == "__main__":
    sys.exit(main())
