#!/usr/bin/python3
"""The window as a screen reader on Linux meets it: the program runs on a
virtual display (Xvfb) with Qt's accessibility on, and its accessible tree is
read over AT-SPI, the bus Orca reads, as Orca would read it.

    dbus-run-session -- at_spi_test.py PROGRAM

dbus-run-session gives the test a session bus of its own, on which the
AT-SPI bus starts when the program first asks for it.
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi

PROGRAM = None
# The window's controls that take the focus, in tab order: role and name.
CONTROLS = [("text", "Klartext"), ("push button", "Kodieren"), ("text", "Geheimtext"),
            ("push button", "Dekodieren"), ("text", "Modul")]
LABELS = {"Klartext", "Geheimtext", "Modul"}


def start_display():
    """Xvfb on a free display; returns the process and the display's name."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, f":{number}"


def frame_of(program, errors, timeout=60):
    """The window of the running `program` once its five controls are there;
    `errors` is the file its standard error goes to."""
    name = os.path.basename(program.args[0])
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if program.poll() is not None:
            errors.seek(0)
            raise AssertionError(f"{name} ended with {program.returncode} before its window "
                                 f"reached the AT-SPI bus:\n{errors.read()}")
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.name != name:
                continue
            frames = [child for child in application if child.getRoleName() == "frame"]
            if frames and len(focusable(frames[0])) == len(CONTROLS):
                return frames[0]
        time.sleep(0.2)
    raise AssertionError(f"no window of {name} on the AT-SPI bus within {timeout} s")


def focusable(frame):
    return [child for child in frame
            if child.getState().contains(pyatspi.STATE_FOCUSABLE)]


def targets(node, relation_type):
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == relation_type:
            found += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return found


class AtSpiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display, name = start_display()
        environment = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        errors = tempfile.TemporaryFile("w+")
        cls.program = subprocess.Popen([PROGRAM], env=environment, stderr=errors)
        os.environ["DISPLAY"] = name
        try:
            cls.frame = frame_of(cls.program, errors)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        for process in (cls.program, cls.display):
            process.terminate()
            process.wait(10)

    def test_window_is_a_frame_named_quirvel(self):
        self.assertEqual(self.frame.name, "Quirvel")

    def test_every_control_that_takes_the_focus_has_its_role_and_name(self):
        spoken = [(child.getRoleName(), child.name) for child in focusable(self.frame)]
        self.assertEqual(spoken, CONTROLS)

    def test_each_field_is_labelled_by_its_label_and_the_label_names_it(self):
        fields = [child for child in focusable(self.frame) if child.getRoleName() == "text"]
        for field in fields:
            with self.subTest(field.name):
                labels = targets(field, pyatspi.RELATION_LABELLED_BY)
                self.assertEqual([(label.getRoleName(), label.name) for label in labels],
                                 [("label", field.name)])
                self.assertEqual(targets(labels[0], pyatspi.RELATION_LABEL_FOR), [field])
        self.assertEqual({field.name for field in fields}, LABELS)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
