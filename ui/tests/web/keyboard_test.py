#!/usr/bin/python3
"""The keyboard on the page as a person meets it: Tab through the elements,
Return in a memo and on a button, and paste and copy through the real
clipboard, character for character (driver.py runs it)."""

from driver import PageCase, main, setUpModule, tearDownModule  # noqa: F401
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# Line breaks as typed on Windows, a no-break space, umlauts, letters outside
# Windows-1252, an emoji (a surrogate pair) and a combining accent.
PASTED = "Grüße\r\naus Köln,\u00a0ŁÓDŹ und 中文 \U0001F600 e\u0301!\r\nEnde"
# The same as the browser's text controls hold it.
PASTED_IN_MEMO = PASTED.replace("\r\n", "\n")
TAB_ORDER = ["memo_klar", "b_kodieren", "memo_geheim", "b_dekodieren", "Edit1"]


class KeyboardTest(PageCase):
    def test_focus_starts_in_memo_klar_and_tab_follows_the_tab_order(self):
        self.assertEqual(self.focused(), "memo_klar")
        for name in TAB_ORDER[1:]:
            self.keys(Keys.TAB)
            self.assertEqual(self.focused(), name)
        for name in reversed(TAB_ORDER[:-1]):
            ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            self.assertEqual(self.focused(), name)
        self.assertEqual(self.value("memo_klar"), "", "Tab was typed into the memo")

    def test_edit_selects_its_whole_text_when_tabbed_into(self):
        self.set_value("Edit1", "1234")
        self.element("b_dekodieren").click()
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "Edit1")
        selection = self.browser.execute_script(
            "const e = arguments[0]; return [e.selectionStart, e.selectionEnd]",
            self.element("Edit1"))
        self.assertEqual(selection, [0, 4])

    def test_return_starts_a_line_in_a_memo_and_presses_a_focused_button(self):
        self.keys("Hallo", Keys.RETURN, "Welt!")
        self.assertEqual(self.value("memo_klar"), "Hallo\nWelt!")
        self.keys(Keys.TAB, Keys.RETURN)
        self.assertEqual(self.focused(), "b_kodieren")
        self.assertEqual(self.value("memo_geheim"), "Hleao\nllWt!\n")
        self.set_value("memo_klar", "Hallo Welt!")
        self.keys(Keys.SPACE)
        self.assertEqual(self.value("memo_geheim"), "Hleao llWt!\n")

    # Paste and copy, through the real clipboard.
    def test_paste_and_copy_keep_every_character(self):
        self.put_on_clipboard(PASTED)
        self.with_control("v")
        self.assertEqual(self.value("memo_klar"), PASTED_IN_MEMO)
        self.with_control("a")
        self.with_control("c")
        self.assertEqual(self.clipboard(), PASTED_IN_MEMO)

    def test_pasted_text_survives_kodieren_and_dekodieren_through_the_program(self):
        self.put_on_clipboard(PASTED)
        self.with_control("v")
        self.element("b_kodieren").click()
        ciphertext = self.value("memo_geheim")
        self.assertEqual(len(ciphertext), len(PASTED_IN_MEMO) + 1)
        self.element("memo_geheim").click()
        self.with_control("a")
        self.with_control("c")
        self.assertEqual(self.clipboard(), ciphertext)
        self.element("b_dekodieren").click()
        self.assertEqual(self.value("memo_klar"), PASTED_IN_MEMO + "\n\n")

    def test_edit_takes_a_pasted_modul(self):
        self.put_on_clipboard("\u00a04")
        self.keys(Keys.TAB * 4)
        self.assertEqual(self.focused(), "Edit1")
        self.with_control("a")
        self.with_control("v")
        self.assertEqual(self.value("Edit1"), "\u00a04")
        self.element("b_kodieren").click()
        self.assertEqual(self.message(),
                         "'\u00a04' is not a valid integer value.")



if __name__ == "__main__":
    main()
