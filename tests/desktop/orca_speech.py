#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the running program with the keys while Orca listens, and prints
what Orca spoke after each step: the SPEECH OUTPUT lines that its debug log
gained in the meantime. Started by orca_speech.sh, which gives it the bus,
the X server, Orca (whose log is the argument) and the program. The drill
runs every command of the Options menu and Start Over, a wrong answer and F2
twice each (the same words twice in a row), and a timed test to its end.

Orca writes its log in blocks; each step waits until the log has grown
quiet, and the last one until Orca has been told to flush it."""
import os
import re
import subprocess
import sys
import time

from atspi_bus import application, find, keys
log_path = sys.argv[1]
read_so_far = 0


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "100", text], check=True)


def spoken(wait=3.0):
    """The SPEECH OUTPUT lines Orca logged since the last call."""
    global read_so_far
    time.sleep(wait)
    with open(log_path, encoding="utf-8", errors="replace") as log:
        log.seek(read_so_far)
        text = log.read()
        read_so_far = log.tell()
    # The spoken text in quotes, then the voice's settings in braces, if any.
    return re.findall(r"SPEECH OUTPUT: '(.*?)' ?(?:\{.*)?$", text, re.MULTILINE)


def main_window(app):
    return next(w for w in app if w is not None and w.getRoleName() == "frame"
                and w.name != "Score")


def right_answer(window):
    first = int(find(window, "First number").name)
    second = int(find(window, "Second number").name)
    operator = find(window, "Operator").name
    return {"+": first + second, "-": first - second, "x": first * second,
            "/": first // max(second, 1)}[operator]


def step(title, lines):
    print(f"== {title} ==")
    for line in lines:
        print(f"  SPEECH OUTPUT: '{line}'")


def options(downs, *then):
    """Options > the item `downs` places below "Mix 'em up" (separators not
    counted), then the keys `then` (Right into a submenu, Down, Return)."""
    keys("F10", "Down", *["Down"] * downs, *then)


# The places of the Options menu's items below "Mix 'em up".
ADDITION, RANGE, MODE, CLOCK_MODE = 1, 5, 6, 7


def wait_for_log(timeout=60):
    """Until Orca has started its log (slow on a busy machine)."""
    end = time.monotonic() + timeout
    while not os.path.exists(log_path):
        if time.monotonic() > end:
            sys.exit("Orca wrote no log")
        time.sleep(0.2)


def main():
    wait_for_log()
    app = application(timeout=30)
    window = main_window(app)
    time.sleep(3)
    step("at start", spoken())

    answer = right_answer(window)
    type_text(str(answer))
    keys("Return")
    step(f"right answer {answer}", spoken())

    answer = right_answer(window)
    type_text(str(answer + 1))
    keys("Return")
    step(f"wrong answer {answer + 1}", spoken())
    type_text(str(answer + 2))
    keys("Return")
    step(f"wrong answer {answer + 2} (the same words again)", spoken())

    keys("F2")
    step("F2", spoken())
    keys("F2")
    step("F2 again", spoken())

    # The menu bar with the keys: F10 highlights "Options"; "Start Over" is
    # the next item.
    keys("F10", "Right", "Return")
    step("Start Over", spoken())

    options(ADDITION, "Return")
    step("Options > Addition Only", spoken())

    options(RANGE, "Right", "Return")
    step("Range > Upper Limit of 10", spoken())
    options(RANGE, "Right", "Down", "Return")
    step("Range > Upper Limit of 12", spoken())
    options(RANGE, "Right", "Down", "Down", "Return")
    time.sleep(1)
    keys("ctrl+a")
    type_text("20")
    keys("Tab", "space")
    step("Range > Set Upper Limit to ..... 20, OK", spoken())
    options(RANGE, "Right", "Down", "Down", "Down", "Return")
    time.sleep(1)
    keys("Tab")
    step("Range > Drill...: Tab to the scroll bar", spoken())
    keys("Up")
    step("Up", spoken())
    keys("Up")
    step("Up", spoken())
    keys("Down")
    step("Down", spoken())
    keys("Tab", "space")
    step("Drill OK", spoken())
    options(MODE, "Right", "Down", "Return")
    step("Mode > Equation", spoken())
    options(MODE, "Right", "Return")
    step("Mode > Vertical", spoken())
    options(CLOCK_MODE, "Right", "Return")
    step("Clock Mode > Clock", spoken())
    keys("F2")
    step("F2 in clock mode", spoken())
    options(CLOCK_MODE, "Right", "Down", "Return")
    step("Clock Mode > Timed Test", spoken())

    # Options > Clock Mode... > Set Timer Value...: a limit of 0:20, then
    # a right and a wrong answer before the time is up.
    options(CLOCK_MODE, "Right", "Down", "Down", "Return")
    time.sleep(1)
    keys("ctrl+a")
    type_text("0")
    keys("Tab", "ctrl+a")
    type_text("20")
    keys("Tab", "space")
    step("Set Timer Value... 0:20", spoken(1))
    answer = right_answer(window)
    type_text(str(answer))
    keys("Return")
    type_text(str(right_answer(window) + 1))
    keys("Return")
    step("a right and a wrong answer", spoken(1))
    keys("F2")
    step("F2 in the timed test", spoken(1))
    # When the 20 seconds are over, "Ten seconds left." on the way, then
    # "TIME'S UP!".
    step("TIME'S UP!", spoken(20))
    keys("Return")
    step("START OVER? (after OK)", spoken())
    keys("Return")
    step("Yes", spoken())
    keys("F2")
    step("F2 after Yes", spoken())


if __name__ == "__main__":
    main()
