# SPDX-License-Identifier: GPL-3.0-or-later
"""What the hand checks that read the program on the accessibility bus
(AT-SPI) share: letting the bus's events in, pressing keys through the X
server, finding the program and its objects."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "Sumbreeze"


def pump(seconds):
    """Lets the bus's events in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def keys(*names, settle=0.15):
    """Presses each key in turn, through the X server, as a person does."""
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        pump(settle)


def application(timeout=20):
    """The program on the bus, once it has appeared there."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APPLICATION:
                return app
        pump(0.2)
    sys.exit(f"{APPLICATION} did not appear on the accessibility bus")


def find(node, description):
    """The first object below `node` with this description."""
    return pyatspi.findDescendant(node, lambda n: n is not None and n.description == description)
