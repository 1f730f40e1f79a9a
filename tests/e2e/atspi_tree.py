"""Prints, as JSON, the accessibility tree of the running program as an AT-SPI
client sees it: role, name, description, whether it shows, whether it is the
default button, and its labelled-by relations. Waits up to the given seconds for the program's window to appear."""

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
            "default": accessible.getState().contains(pyatspi.STATE_IS_DEFAULT),
            "labelled_by": labelled_by}


def walk(accessible, depth, out):
    out.append(node_of(accessible, depth))
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    seen = []
    while True:
        # The registry may be slow to answer on a busy machine: ask again, afresh.
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            apps = [app for app in desktop if app is not None]
            seen = [app.name for app in apps]
            ours = [app for app in apps if app.name == "tavrinel" and app.childCount]
            if ours:
                out = []
                walk(ours[0], 0, out)
                print(json.dumps(out, ensure_ascii=False))
                return 0
        except Exception as error:  # a broken reply; the next round asks again
            seen = [repr(error)]
        if time.monotonic() > deadline:
            print("no tavrinel among the applications: %s" % seen, file=sys.stderr)
            return 1
        time.sleep(0.3)


if __name__ == "__main__":
    sys.exit(main())
