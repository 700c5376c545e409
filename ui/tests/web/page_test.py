#!/usr/bin/python3
"""The window's own checks in the browser: the page of the web build as a
person meets it in Debian's headless Chromium. Places and fonts of the
elements, the keyboard, the error box, and paste and copy through the real
clipboard, character for character.

    page_test.py BUILD_FOLDER    (the folder that holds index.html)
"""

import contextlib
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts" / "browser"))

from chromium import chromium, served  # noqa: E402
from selenium.common.exceptions import ElementClickInterceptedException  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

SITE = None
SAMPLE = ("Temii nh irfsn mcs srsw ncrrlr itnönKesam nA fsgnhb sagölh Mdb tnetirgtceeu auui. \n"
          "(teeleh ieoAeEsi)\n")
# Line breaks as typed on Windows, a no-break space, umlauts, letters outside
# Windows-1252, an emoji (a surrogate pair) and a combining accent.
PASTED = "Grüße\r\naus Köln,\u00a0ŁÓDŹ und 中文 \U0001F600 e\u0301!\r\nEnde"
# The same as the browser's text controls hold it.
PASTED_IN_MEMO = PASTED.replace("\r\n", "\n")

# name: (tag, left, top, width, height or None for "sized by the browser",
#        text, font size in pixels)
DESIGN = {
    "Label1": ("LABEL", 24, 16, None, None, "Klartext", 13),
    "Label2": ("LABEL", 24, 288, None, None, "Geheimtext", 13),
    "Label3": ("LABEL", 320, 12, None, None, "Modul", 13),
    "memo_klar": ("TEXTAREA", 16, 40, 545, 233, "", 12),
    "b_kodieren": ("BUTTON", 440, 8, 121, 25, "Kodieren", 13),
    "memo_geheim": ("TEXTAREA", 16, 312, 545, 233, SAMPLE, 12),
    "b_dekodieren": ("BUTTON", 440, 280, 121, 25, "Dekodieren", 13),
    "Edit1": ("INPUT", 376, 8, 49, None, "3", 13),
}
TAB_ORDER = ["memo_klar", "b_kodieren", "memo_geheim", "b_dekodieren", "Edit1"]


# One server and one browser for all checks; each check loads the page anew.
module_resources = contextlib.ExitStack()


def setUpModule():
    global browser, base
    base, _ = module_resources.enter_context(served(SITE))
    browser = module_resources.enter_context(chromium())
    browser.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": base.rstrip("/"),
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


def tearDownModule():
    module_resources.close()


class PageCase(unittest.TestCase):
    def setUp(self):
        self.open(base)

    def open(self, address):
        browser.get(address)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        browser.get_log("browser")  # starts each check with an empty console

    def tearDown(self):
        messages = [entry["message"] for entry in browser.get_log("browser")]
        self.assertEqual(messages, [], "the page wrote to the console")

    def element(self, name):
        return browser.find_element(By.CSS_SELECTOR, f'[data-name="{name}"]')

    def value(self, name):
        return browser.execute_script("return arguments[0].value", self.element(name))

    def set_value(self, name, text):
        browser.execute_script("arguments[0].value = arguments[1]", self.element(name), text)

    def focused(self):
        return browser.execute_script("return document.activeElement.dataset.name ?? "
                                      "document.activeElement.textContent")

    def keys(self, *keys):
        ActionChains(browser).send_keys(*keys).perform()

    def with_control(self, key):
        ActionChains(browser).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def clipboard(self):
        return browser.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('failed: ' + e))")

    def put_on_clipboard(self, text):
        self.assertEqual(browser.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(() => arguments[1]('ok'),"
            " e => arguments[1]('failed: ' + e))", text), "ok")

    def dialog(self):
        return browser.find_element(By.CSS_SELECTOR, "dialog")

    def message(self):
        return browser.execute_script("return document.querySelector('dialog p').textContent")

    def dialog_open(self):
        return browser.execute_script("return document.querySelector('dialog').open")


class PageTest(PageCase):
    def test_page_has_title_explanation_and_icon(self):
        self.assertEqual(browser.title, "Quirvel")
        self.assertEqual(browser.find_element(By.TAG_NAME, "h1").text, "Quirvel")
        self.assertIn("Spaltentransposition", browser.find_element(By.CSS_SELECTOR, "p.intro").text)
        icon = browser.execute_async_script(
            "fetch(document.querySelector('link[rel=icon]').href)"
            ".then(r => arguments[0]([r.status, r.headers.get('content-type')]))")
        self.assertEqual(icon, [200, "image/png"])

    def test_page_fetches_nothing_from_elsewhere_and_works_offline(self):
        with served(SITE) as (own_base, server):
            self.open(own_base)
            resources = browser.execute_script(
                "return performance.getEntriesByType('resource').map(e => e.name)")
            self.assertTrue(resources)
            for resource in resources:
                self.assertTrue(resource.startswith(own_base), resource)
            server.shutdown()
            self.set_value("memo_klar", "Hallo Welt!")
            self.element("b_kodieren").click()
            self.assertEqual(self.value("memo_geheim"), "Hleao llWt!\n")

    def test_script_and_wasm_together_stay_within_a_megabyte(self):
        size = sum((SITE / name).stat().st_size for name in ("quirvel.js", "quirvel.wasm"))
        self.assertLessEqual(size, 1_000_000)

    def test_page_opens_again_without_a_network_once_loaded(self):
        with served(SITE) as (own_base, server):
            self.open(own_base)
            browser.execute_async_script(
                "navigator.serviceWorker.ready.then(() => arguments[0]())")
            server.shutdown()
            server.server_close()
            self.open(own_base)
            self.set_value("memo_klar", "Hallo Welt!")
            self.element("b_kodieren").click()
            self.assertEqual(self.value("memo_geheim"), "Hleao llWt!\n")

    def test_controls_stand_where_designed_with_their_texts_and_fonts(self):
        client = browser.execute_script(
            "const r = document.querySelector('.widgets-client').getBoundingClientRect();"
            "return [r.width, r.height]")
        self.assertEqual(client, [578, 561])
        for name, (tag, left, top, width, height, text, font_size) in DESIGN.items():
            with self.subTest(name):
                facts = browser.execute_script("""
                    const e = arguments[0], client = e.parentElement.getBoundingClientRect();
                    const r = e.getBoundingClientRect(), style = getComputedStyle(e);
                    return {tag: e.tagName, left: r.left - client.left, top: r.top - client.top,
                            width: r.width, height: r.height,
                            text: 'value' in e && e.tagName != 'BUTTON' ? e.value : e.textContent,
                            family: style.fontFamily.replaceAll('"', ''), size: style.fontSize,
                            fits: e.scrollWidth <= e.clientWidth + 1};
                    """, self.element(name))
                self.assertEqual(facts["tag"], tag)
                self.assertEqual((facts["left"], facts["top"]), (left, top))
                if width is not None:
                    self.assertEqual(facts["width"], width)
                if height is not None:
                    self.assertEqual(facts["height"], height)
                else:
                    # Sized to the text by the browser, as a label and the
                    # edit's height follow their font.
                    self.assertTrue(font_size < facts["height"] <= 24, facts)
                    self.assertTrue(facts["fits"], facts)
                self.assertEqual(facts["text"], text)
                self.assertEqual(facts["family"], "Verdana, sans-serif")
                self.assertEqual(facts["size"], f"{font_size}px")

    def test_memo_wraps_without_scroll_bars(self):
        memo = self.element("memo_klar")
        empty_width = browser.execute_script("return arguments[0].clientWidth", memo)
        self.set_value("memo_klar", ("ein sehr langes Wort" * 20 + "\n") * 60)
        facts = browser.execute_script(
            "const e = arguments[0]; return [e.clientWidth, e.scrollWidth, e.scrollHeight > "
            "e.clientHeight, e.spellcheck]", memo)
        self.assertEqual(facts, [empty_width, empty_width, True, False])


class KeyboardTest(PageCase):
    def test_focus_starts_in_memo_klar_and_tab_follows_the_tab_order(self):
        self.assertEqual(self.focused(), "memo_klar")
        for name in TAB_ORDER[1:]:
            self.keys(Keys.TAB)
            self.assertEqual(self.focused(), name)
        for name in reversed(TAB_ORDER[:-1]):
            ActionChains(browser).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            self.assertEqual(self.focused(), name)
        self.assertEqual(self.value("memo_klar"), "", "Tab was typed into the memo")

    def test_edit_selects_its_whole_text_when_tabbed_into(self):
        self.set_value("Edit1", "1234")
        self.element("b_dekodieren").click()
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "Edit1")
        selection = browser.execute_script(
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


class ErrorBoxTest(PageCase):
    def show_error_box(self):
        self.set_value("Edit1", "abc")
        self.element("b_kodieren").click()
        self.assertTrue(self.dialog_open())

    def test_error_box_is_modal_titled_with_icon_and_message_and_ok_has_the_focus(self):
        self.set_value("memo_klar", "Hallo Welt!")
        self.show_error_box()
        dialog = self.dialog()
        self.assertEqual(dialog.find_element(By.TAG_NAME, "h2").text, "Quirvel")
        self.assertEqual(self.message(),
                         "'abc' is not a valid integer value.")
        self.assertTrue(dialog.find_element(By.TAG_NAME, "svg").is_displayed())
        self.assertTrue(browser.execute_script("return document.querySelector('dialog:modal') != null"))
        self.assertEqual(self.focused(), "OK")
        # Nothing behind the box takes keys or clicks while it is open.
        self.keys("xyz", Keys.TAB, "xyz")
        with self.assertRaises(ElementClickInterceptedException):
            self.element("b_dekodieren").click()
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
        self.element("b_dekodieren").click()
        self.assertTrue(self.dialog_open())
        self.assertEqual(self.message(),
                         "'1 2' is not a valid integer value.")


class ClipboardTest(PageCase):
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
        geheim = self.value("memo_geheim")
        self.assertEqual(len(geheim), len(PASTED_IN_MEMO) + 1)
        self.element("memo_geheim").click()
        self.with_control("a")
        self.with_control("c")
        self.assertEqual(self.clipboard(), geheim)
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
    SITE = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
