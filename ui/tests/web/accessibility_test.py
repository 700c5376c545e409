#!/usr/bin/python3
"""What a screen reader learns of the window and its error box in the page,
read from Chromium's own accessibility tree, the one it hands to screen
readers: each control's role and name, the labels' ties to their fields, and
the error box as an alert that names itself (scripts/browser/pagetest runs
it). Chromium alone hands its tree to a test, through its own protocol."""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts" / "browser"))

from pagetest.case import PageCase, main  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# The controls in tab order: role and name; the label that names a field.
CONTROLS = [
    ("memo_klar", "textbox", "Klartext", "Label1"),
    ("b_kodieren", "button", "Kodieren", None),
    ("memo_geheim", "textbox", "Geheimtext", "Label2"),
    ("b_dekodieren", "button", "Dekodieren", None),
    ("Edit1", "textbox", "Modul", "Label3"),
]


class AccessibilityTest(PageCase):
    def accessible(self, selector):
        """Role, name and description of the element, as Chromium computes them."""
        found = self.browser.execute_cdp_cmd("Runtime.evaluate", {
            "expression": f"document.querySelector({json.dumps(selector)})"})
        tree = self.browser.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "objectId": found["result"]["objectId"], "fetchRelatives": False})
        node = tree["nodes"][0]
        value = lambda key: node.get(key, {}).get("value", "")  # noqa: E731
        return {"role": value("role"), "name": value("name"), "description": value("description")}

    def test_every_control_has_its_role_and_name(self):
        self.assertEqual(self.accessible(".widgets-form"),
                         {"role": "region", "name": "Quirvel", "description": ""})
        for name, role, spoken, label in CONTROLS:
            with self.subTest(name):
                node = self.accessible(f'[data-name="{name}"]')
                self.assertEqual((node["role"], node["name"]), (role, spoken))
                labelled_by = self.browser.execute_script(
                    "const ids = arguments[0].getAttribute('aria-labelledby');"
                    "return ids && document.getElementById(ids).dataset.name;",
                    self.control(name))
                self.assertEqual(labelled_by, label)

    def test_a_label_gives_its_field_no_focus(self):
        for label, field in (("Label1", "memo_klar"), ("Label2", "memo_geheim"),
                             ("Label3", "Edit1")):
            with self.subTest(label):
                self.control("b_kodieren").click()
                self.control(label).click()
                self.assertNotEqual(self.focused(), field)
                self.assertEqual(self.browser.execute_script(
                    "return arguments[0].tabIndex", self.control(label)), -1)

    def test_error_box_is_an_alert_named_quirvel_that_reads_its_message(self):
        self.set_value("Edit1", "abc")
        self.control("b_dekodieren").click()
        self.assertTrue(self.dialog_open())
        self.assertEqual(self.accessible("dialog"), {
            "role": "alertdialog", "name": "Quirvel",
            "description": "'abc' is not a valid integer value."})
        self.assertEqual(self.accessible("dialog button")["name"], "OK")
        self.assertEqual(self.focused(), "OK")
        self.keys(Keys.ESCAPE)
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.focused(), "b_dekodieren")


if __name__ == "__main__":
    main()
