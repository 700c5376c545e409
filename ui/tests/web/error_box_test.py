#!/usr/bin/python3
"""The page's error box as a person meets it: modal, with the title, icon
and message, closed by Return, Escape or OK (scripts/browser/pagetest runs it)."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts" / "browser"))

from pagetest.case import SAMPLE, PageCase, main  # noqa: E402
from selenium.common.exceptions import (ElementClickInterceptedException,  # noqa: E402
                                        ElementNotInteractableException)
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


class ErrorBoxTest(PageCase):
    error_box_may_stay_open = True

    def show_error_box(self):
        self.set_value("Edit1", "abc")
        self.control("b_kodieren").click()
        self.assertTrue(self.dialog_open())

    def test_error_box_is_modal_titled_with_icon_and_message_and_ok_has_the_focus(self):
        self.set_value("memo_klar", "Hallo Welt!")
        self.show_error_box()
        dialog = self.dialog()
        self.assertEqual(dialog.find_element(By.TAG_NAME, "h2").text, "Quirvel")
        self.assertEqual(self.message(),
                         "'abc' is not a valid integer value.")
        self.assertTrue(dialog.find_element(By.TAG_NAME, "svg").is_displayed())
        self.assertTrue(self.browser.execute_script("return document.querySelector('dialog:modal') != null"))
        self.assertEqual(self.focused(), "OK")
        # Nothing behind the box takes keys or clicks while it is open.
        self.keys("xyz", Keys.TAB, "xyz")
        # WebKit's driver calls what stands behind a modal box not
        # interactable; Chromium's and Firefox's, covered.
        with self.assertRaises((ElementClickInterceptedException, ElementNotInteractableException)):
            self.control("b_dekodieren").click()
        self.assertEqual(self.value("memo_klar"), "Hallo Welt!")
        self.assertEqual(self.value("memo_geheim"), SAMPLE)
        self.assertEqual(self.value("Edit1"), "abc")
        self.assertTrue(self.dialog_open())

    def test_return_escape_and_ok_close_the_box_and_the_focus_goes_back(self):
        def return_on_the_message():
            self.dialog().find_element(By.TAG_NAME, "p").click()
            self.keys(Keys.RETURN)

        closers = {
            "Return": lambda: self.keys(Keys.RETURN),
            "Escape": lambda: self.keys(Keys.ESCAPE),
            "OK": lambda: self.dialog().find_element(By.TAG_NAME, "button").click(),
            "Return on the message": return_on_the_message,
        }
        for name, close in closers.items():
            with self.subTest(name):
                self.show_error_box()
                close()
                self.assertFalse(self.dialog_open())
                self.assertEqual(self.focused(), "b_kodieren")
                self.assertEqual(self.value("memo_geheim"), SAMPLE)

    def test_error_box_shows_again_after_it_was_closed(self):
        self.show_error_box()
        self.keys(Keys.ESCAPE)
        self.set_value("Edit1", "1 2")
        self.control("b_dekodieren").click()
        self.assertTrue(self.dialog_open())
        self.assertEqual(self.message(),
                         "'1 2' is not a valid integer value.")


if __name__ == "__main__":
    main()
