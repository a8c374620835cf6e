#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Started by wayland_keys.sh, which gives it weston inside Xvfb and the
accessibility bus. Starts the program as a Wayland client STARTS times and
types a digit at once; then, in one run, opens the About message
through the accessibility bus and closes it with Enter TRIES times and
types a digit 0.3 s after each close. Each time it reads
the answer box on the accessibility bus: the digit is there when the keys
were in the answer box."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

from atspi_bus import application, keys, pump

program, starts, tries = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
shots = sys.argv[4] if len(sys.argv) > 4 else ""


def answer_box(app):
    for window in app:
        if window is not None and window.name != "Score":
            found = pyatspi.findDescendant(window, lambda n: n.name == "Answer")
            if found is not None:
                return found
    return None


def answer_text(app):
    box = answer_box(app)
    text = box.queryText()
    return text.getText(0, text.characterCount)


def about(app):
    """Chooses Help > About through the accessibility bus, as a screen
    reader's user would: the program need not have the keys for it."""
    for window in app:
        if window is not None and window.name != "Score":
            item = pyatspi.findDescendant(window, lambda n: n.name == "About")
            if item is not None:
                # The program answers once the message is closed: the call
                # is not waited for.
                Atspi.set_timeout(200, 15000)
                try:
                    item.queryAction().doAction(0)
                except GLib.GError:
                    pass
                Atspi.set_timeout(5000, 15000)
                return
    sys.exit("no About item")


def start():
    environment = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("DISPLAY", None)
    environment.pop("QT_QPA_PLATFORM", None)
    process = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    app = application()
    # Both windows are on the bus once they are shown.
    end = time.monotonic() + 10
    while time.monotonic() < end and len([w for w in app if w is not None]) < 2:
        pump(0.05)
    pump(0.5)
    return process, app


def shoot(name):
    if shots:
        os.makedirs(shots, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(shots, name + ".png")])


arrived = 0
for i in range(starts):
    process, app = start()
    keys("7")
    pump(0.3)
    if i == 0:
        shoot("wayland-start")
    arrived += answer_text(app).endswith("7")
    process.terminate()
    process.wait()
    pump(0.5)
print(f"start: a digit typed at once reached the answer box in {arrived} of {starts} starts")

process, app = start()
keys("BackSpace")
arrived = 0
for i in range(tries):
    about(app)
    pump(0.7)
    if i == 0:
        shoot("wayland-message")
    subprocess.run(["xdotool", "key", "Return"], check=True)
    pump(float(os.environ.get("AFTER_CLOSE", "0.3")))
    subprocess.run(["xdotool", "key", "7"], check=True)
    pump(0.3)
    if i == 0:
        shoot("wayland-after-message")
    text = answer_text(app)
    arrived += text.endswith("7")
    if text:
        keys("BackSpace")
print(f"after a message: a digit typed {os.environ.get('AFTER_CLOSE', '0.3')} s after the close reached the answer box "
      f"in {arrived} of {tries}")
process.terminate()
process.wait()
