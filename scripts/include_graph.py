#!/usr/bin/python3
"""Prints which folder of src/ includes which, and fails when the folders include each other in a circle.

    scripts/include_graph.py [src folder]
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.MULTILINE)


def folder_graph(src):
    graph = {}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        targets = set()
        for root, _, files in os.walk(path):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    with open(os.path.join(root, name), encoding="utf-8") as source:
                        targets.update(INCLUDE.findall(source.read()))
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


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    graph = folder_graph(src)
    for folder, targets in graph.items():
        print("%-10s -> %s" % (folder, ", ".join(targets) if targets else "(nothing)"))
    circle = find_circle(graph)
    if circle:
        print("circle: " + " -> ".join(circle), file=sys.stderr)
        return 1
    print("no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
