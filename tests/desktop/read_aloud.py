#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the running program's accessibility tree on the AT-SPI bus, as a
screen reader does, and prints what it reads: the main window and the score
window, the answer box after a right answer typed with the keys, then each
dialog, opened from the menu bar with the keys (F10, the arrows, Enter) and
closed with its OK. Last, the answers judged for each keyboard's digits: the
right answer in each script, typed with the keys and pasted, and whether the
score counted it right or wrong. Started by read_aloud.sh, which gives it
the bus, the X server and the program.

Each line is one object: its role, its name in quotes, its description
after a dash, and in brackets what else a screen reader says of it (checked,
focused, hidden or not showing). A menu is one line: its items, with their
check marks, a submenu marked ">" and read below it."""
import subprocess

import pyatspi

from atspi_bus import application, find, keys, pump


def windows(app, role):
    return [w for w in app if w is not None and w.getRoleName() == role]


def marks(node):
    """What a screen reader says of `node` besides its role, name and
    description. Menu items are heard in an open menu, so their being hidden
    while it is closed is left out."""
    state = node.getState()
    in_menu = node.getRoleName() in ("menu item", "popup menu", "separator")
    said = []
    if state.contains(pyatspi.STATE_CHECKED):
        said.append("checked")
    elif state.contains(pyatspi.STATE_CHECKABLE):
        said.append("not checked")
    if state.contains(pyatspi.STATE_FOCUSED):
        said.append("focused")
    if not in_menu and not state.contains(pyatspi.STATE_VISIBLE):
        said.append("hidden")
    elif not in_menu and not state.contains(pyatspi.STATE_SHOWING):
        said.append("not showing")
    return f" [{', '.join(said)}]" if said else ""


def read(node, depth=0):
    """Prints `node` and what is below it, one object a line; a menu's items
    on one line, a submenu's on a line of its own."""
    indent = "  " * depth
    role = node.getRoleName()
    if role == "popup menu":
        items = []
        for item in node:
            if item.getRoleName() == "separator":
                items.append("---")
            elif item.childCount:
                items.append(f"{item.name} >")
            else:
                items.append(item.name + marks(item))
        print(f"{indent}{role}: {' | '.join(items)}")
        for item in node:
            if item.getRoleName() != "separator" and item.childCount:
                print(f'{indent}  menu item "{item.name}"')
                read(item[0], depth + 2)
        return
    line = f'{indent}{role} "{node.name}"'
    if node.description:
        line += f" - {node.description}"
    print(line + marks(node))
    for child in node:
        if child is not None:
            read(child, depth + 1)


def main():
    app = application()
    pump(1.5)
    frames = windows(app, "frame")
    main_window = next(w for w in frames if w.name != "Score")
    score = next(w for w in frames if w.name == "Score")
    print("== main window ==")
    read(main_window)
    print("== score window ==")
    read(score)

    # A right answer typed with the keys: the answer box's description says
    # the next problem, and the screen reader is told.
    changes = []

    def described(event):
        if event.source.name == "Answer":
            changes.append(event.source.description)

    pyatspi.Registry.registerEventListener(described, "object:property-change:accessible-description")
    first = int(find(main_window, "First number").name)
    second = int(find(main_window, "Second number").name)
    operator = find(main_window, "Operator").name
    right = {"+": first + second, "-": first - second, "x": first * second,
             "/": first // max(second, 1)}[operator]
    subprocess.run(["xdotool", "type", str(right)], check=True)
    keys("Return")
    pump(1)
    answer = pyatspi.findDescendant(main_window, lambda n: n.name == "Answer")
    print(f"== after the right answer {right} to {first} {operator} {second} ==")
    print(f'text "Answer" - {answer.description}{marks(answer)}')
    print(f"description changes announced: {changes}")
    print(f'counts: correct "{find(score, "Correct answers").name}", '
          f'wrong "{find(score, "Wrong answers").name}"')
    pyatspi.Registry.deregisterEventListener(described, "object:property-change:accessible-description")

    # Options > Range... > Set Upper Limit to ....., Options > Range... >
    # Drill..., Options > Clock Mode... > Set Timer Value...; each closed
    # with its OK, reached with Tab and pressed with the space bar.
    down = "Down"
    dialogs = [
        ("Set Maximum Number", ["F10", down] + [down] * 5 + ["Right", down, down, "Return"],
         ["Tab", "space"]),
        ("Drill on...", ["F10", down] + [down] * 5 + ["Right", down, down, down, "Return"],
         ["Tab", "Tab", "space"]),
        ("Set Time Limit", ["F10", down] + [down] * 7 + ["Right", down, down, "Return"],
         ["Tab", "Tab", "space"]),
    ]
    for title, opening, closing in dialogs:
        keys(*opening)
        dialog = None
        for _ in range(30):
            dialog = next((d for d in windows(app, "dialog") if d.name == title), None)
            if dialog is not None and dialog.getState().contains(pyatspi.STATE_SHOWING):
                break
            pump(0.1)
        print(f"== {title} ==")
        if dialog is None:
            print("did not open")
            keys("Escape", "Escape", "Escape")
            continue
        read(dialog)
        keys(*closing)
        pump(0.5)
        still = [d for d in windows(app, "dialog")
                 if d.name == title and d.getState().contains(pyatspi.STATE_SHOWING)]
        if still:
            print("(still open after its OK)")
    judged_in_every_script(app)


# The zero of each script's digits.
SCRIPTS = [("ASCII", 0x30), ("Arabic-Indic", 0x660), ("Persian", 0x6F0), ("Devanagari", 0x966),
           ("full-width", 0xFF10), ("Bengali", 0x9E6), ("Thai", 0xE50)]


def in_script(number, zero):
    return "".join(chr(zero + int(d)) if d.isdigit() else d for d in str(number))


def judged_in_every_script(app):
    """Types the right answer of the problem on show in each script, with
    the keys, and pasted (typed, cut and pasted back with the keys), and
    prints whether the score counted it right or wrong."""
    frames = windows(app, "frame")
    main_window = next(w for w in frames if w.name != "Score")
    score = next(w for w in frames if w.name == "Score")
    print("== each keyboard's digits: the right answer, judged ==")
    for name, zero in SCRIPTS:
        for way in ("typed", "pasted"):
            first = int(find(main_window, "First number").name)
            second = int(find(main_window, "Second number").name)
            operator = find(main_window, "Operator").name
            answer = {"+": first + second, "-": first - second, "x": first * second,
                      "/": first // max(second, 1)}[operator]
            right_before = find(score, "Correct answers").name
            wrong_before = find(score, "Wrong answers").name
            subprocess.run(["xdotool", "type", "--delay", "100", in_script(answer, zero)],
                           check=True)
            if way == "pasted":
                keys("ctrl+a", "ctrl+x", "ctrl+v")
            pump(0.3)
            keys("Return")
            pump(0.5)
            right = find(score, "Correct answers").name != right_before
            wrong = find(score, "Wrong answers").name != wrong_before
            verdict = "right" if right and not wrong else "wrong" if wrong else "not judged"
            print(f"{name}, {way}: {in_script(answer, zero)} for {answer}: {verdict}")


if __name__ == "__main__":
    main()
