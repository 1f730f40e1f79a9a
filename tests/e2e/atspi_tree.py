"""Prints, as JSON, the accessibility tree of the running program as an AT-SPI
client sees it: role, name, description, whether it shows, and its labelled-by
relations. Waits up to the given seconds for the program's window to appear."""

import json
import sys
import time

import pyatspi


def node_of(accessible, depth):
    labelled_by = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labelled_by += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return {"depth": depth, "role": accessible.getRoleName(), "name": accessible.name,
            "description": accessible.description,
            "showing": accessible.getState().contains(pyatspi.STATE_SHOWING),
            "labelled_by": labelled_by}


def walk(accessible, depth, out):
    out.append(node_of(accessible, depth))
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    while True:
        apps = [app for app in desktop if app is not None and app.name == "tavrinel"]
        if apps and apps[0].childCount:
            out = []
            walk(apps[0], 0, out)
            print(json.dumps(out, ensure_ascii=False))
            return 0
        if time.monotonic() > deadline:
            print("no tavrinel among the applications: %s" % [app.name for app in desktop if app], file=sys.stderr)
            return 1
        time.sleep(0.3)


if __name__ == "__main__":
    sys.exit(main())
