"""What a screen reader reads of the course window over the AT-SPI bus: each chapter's row with
its state and its progress, and the whole course's bar with its value."""
import sys
import time

import pyatspi


def find(node, role, name=None, depth=0):
    if depth > 12:
        return None
    if node.getRoleName() == role and (name is None or node.name == name):
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), role, name, depth + 1)
        if found:
            return found
    return None


def course_window():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for window in app:
                if window.name.startswith("Course - "):
                    return window
        time.sleep(0.1)
    print("no course window on the bus")
    sys.exit(1)


window = course_window()
tree = find(window, "tree", "Chapters and exercises")
if tree is None:
    print("no tree named Chapters and exercises")
    sys.exit(1)
cells = [tree.getChildAtIndex(i).name for i in range(tree.childCount) if tree.getChildAtIndex(i).getRoleName() == "table cell"]
chapters = [cells[i:i + 3] for i in range(0, len(cells), 3)]
faults = []
if len(chapters) < 10:
    faults.append("only %d chapters read: %r" % (len(chapters), cells))
for title, state, progress in chapters:
    if not title.startswith("Chapter "):
        faults.append("a row reads %r" % title)
    if not progress.startswith("progress: ") or not progress.endswith(" right") or progress[len("progress: "):] != state:
        faults.append("%s: its progress reads %r beside %r" % (title, progress, state))
bar = find(window, "progress bar", "The whole course")
if bar is None:
    faults.append("no progress bar named 'The whole course'")
else:
    value = bar.queryValue()
    if value.maximumValue < 100 or value.currentValue != 2:
        faults.append("the whole course's bar reads %s of %s" % (value.currentValue, value.maximumValue))
print("\n".join(faults) if faults else "%d chapters read with their progress" % len(chapters))
sys.exit(1 if faults else 0)
