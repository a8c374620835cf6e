#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the running program with the keys while Orca listens, and prints
what Orca spoke after each step: the SPEECH OUTPUT lines that its debug log
gained in the meantime. Started by orca_speech.sh, which gives it the bus,
the X server, Orca (whose log is the argument) and the program.

Orca writes its log in blocks; each step waits until the log has grown
quiet, and the last one until Orca has been told to flush it."""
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


def main():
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

    keys("F2")
    step("F2", spoken())

    # The menu bar with the keys: F10 highlights "Options"; "Start Over" is
    # the next item.
    keys("F10", "Right", "Return")
    step("Start Over", spoken())

    keys("F10", "Down", "Down", "Return")
    step("Options > Addition Only", spoken())

    # Options > Clock Mode... > Set Timer Value...: a limit of 0:20, then
    # a right and a wrong answer before the time is up.
    keys("F10", "Down", *["Down"] * 7, "Right", "Down", "Down", "Return")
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
    # When the 20 seconds are over: "TIME'S UP!".
    step("TIME'S UP!", spoken(20))
    keys("Return")
    step("START OVER? (after OK)", spoken())
    keys("Return")
    step("Yes", spoken())


if __name__ == "__main__":
    main()
