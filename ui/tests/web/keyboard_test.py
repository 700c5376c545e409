#!/usr/bin/python3
"""The keyboard on the page as a person meets it: Tab through the elements,
Return in a memo and on a button, and paste and copy through the real
clipboard, character for character (scripts/browser/pagetest runs it)."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts" / "browser"))

from pagetest.case import PageCase, main, needs  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# Line breaks as typed on Windows, a no-break space, umlauts, letters outside
# Windows-1252, an emoji (a surrogate pair) and a combining accent.
PASTED = "Grüße\r\naus Köln,\u00a0ŁÓDŹ und 中文 \U0001F600 e\u0301!\r\nEnde"
# The same as the browser's text controls hold it.
PASTED_IN_MEMO = PASTED.replace("\r\n", "\n")
TAB_ORDER = ["memo_klar", "b_kodieren", "memo_geheim", "b_dekodieren", "Edit1"]


class KeyboardTest(PageCase):
    error_box_may_stay_open = True

    def setUp(self):
        super().setUp()
        self.browser.allow_clipboard(self.base.rstrip("/"))

    def clipboard(self):
        return self.browser.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('failed: ' + e))")

    def put_on_clipboard(self, text):
        self.assertEqual(self.browser.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(() => arguments[1]('ok'),"
            " e => arguments[1]('failed: ' + e))", text), "ok")

    def test_focus_starts_in_memo_klar_and_tab_follows_the_tab_order(self):
        self.assertEqual(self.focused(), "memo_klar")
        for name in TAB_ORDER[1:]:
            self.keys(Keys.TAB)
            self.assertEqual(self.focused(), name)
        for name in reversed(TAB_ORDER[:-1]):
            self.shift_tab()
            self.assertEqual(self.focused(), name)
        self.assertEqual(self.value("memo_klar"), "", "Tab was typed into the memo")

    @needs("keys that activate")
    def test_edit_selects_its_whole_text_when_tabbed_into(self):
        self.set_value("Edit1", "1234")
        self.control("b_dekodieren").click()
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "Edit1")
        selection = self.browser.execute_script(
            "const e = arguments[0]; return [e.selectionStart, e.selectionEnd]",
            self.control("Edit1"))
        self.assertEqual(selection, [0, 4])

    def test_return_starts_a_line_in_a_memo_and_tab_leaves_it(self):
        self.keys("Hallo", Keys.RETURN, "Welt!")
        self.assertEqual(self.value("memo_klar"), "Hallo\nWelt!")
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "b_kodieren")

    @needs("keys that activate")
    def test_return_and_space_press_a_focused_button(self):
        self.keys("Hallo", Keys.RETURN, "Welt!", Keys.TAB, Keys.RETURN)
        self.assertEqual(self.focused(), "b_kodieren")
        self.assertEqual(self.value("memo_geheim"), "Hleao\nllWt!\n")
        self.set_value("memo_klar", "Hallo Welt!")
        self.keys(Keys.SPACE)
        self.assertEqual(self.value("memo_geheim"), "Hleao llWt!\n")

    # Paste and copy, through the real clipboard.
    @needs("clipboard from a script")
    def test_paste_and_copy_keep_every_character(self):
        self.put_on_clipboard(PASTED)
        self.with_key(Keys.CONTROL, "v")
        self.assertEqual(self.value("memo_klar"), PASTED_IN_MEMO)
        self.with_key(Keys.CONTROL, "a")
        self.with_key(Keys.CONTROL, "c")
        self.assertEqual(self.clipboard(), PASTED_IN_MEMO)

    @needs("clipboard from a script")
    def test_pasted_text_survives_kodieren_and_dekodieren_through_the_program(self):
        self.put_on_clipboard(PASTED)
        self.with_key(Keys.CONTROL, "v")
        self.control("b_kodieren").click()
        ciphertext = self.value("memo_geheim")
        self.assertEqual(len(ciphertext), len(PASTED_IN_MEMO) + 1)
        self.control("memo_geheim").click()
        self.with_key(Keys.CONTROL, "a")
        self.with_key(Keys.CONTROL, "c")
        self.assertEqual(self.clipboard(), ciphertext)
        self.control("b_dekodieren").click()
        self.assertEqual(self.value("memo_klar"), PASTED_IN_MEMO + "\n\n")

    @needs("clipboard from a script")
    def test_edit_takes_a_pasted_modul(self):
        self.put_on_clipboard("\u00a04")
        self.keys(Keys.TAB * 4)
        self.assertEqual(self.focused(), "Edit1")
        self.with_key(Keys.CONTROL, "a")
        self.with_key(Keys.CONTROL, "v")
        self.assertEqual(self.value("Edit1"), "\u00a04")
        self.control("b_kodieren").click()
        self.assertEqual(self.message(),
                         "'\u00a04' is not a valid integer value.")


if __name__ == "__main__":
    main()
