#!/usr/bin/python3
"""The page as a person first sees it in the browser: its title, icon and
size, where the elements stand with their texts and fonts, the memo's
wrapping, the window's name for a screen reader, and that it works without
a network (scripts/browser/pagetest runs it)."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts" / "browser"))

from pagetest.case import SAMPLE, PageCase, main  # noqa: E402
from pagetest.server import served  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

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


class FormTest(PageCase):
    def test_page_has_title_explanation_and_icon(self):
        self.assertEqual(self.browser.title, "Quirvel")
        self.assertEqual(self.browser.find_element(By.TAG_NAME, "h1").text, "Quirvel")
        self.assertIn("Spaltentransposition", self.browser.find_element(By.CSS_SELECTOR, "p.intro").text)
        icon = self.browser.execute_async_script(
            "fetch(document.querySelector('link[rel=icon]').href)"
            ".then(r => arguments[0]([r.status, r.headers.get('content-type')]))")
        self.assertEqual(icon, [200, "image/png"])

    def test_page_fetches_nothing_from_elsewhere_and_works_offline(self):
        with served(self.site) as (own_base, server):
            self.open(own_base)
            resources = self.browser.execute_script(
                "return performance.getEntriesByType('resource').map(e => e.name)")
            self.assertTrue(resources)
            for resource in resources:
                self.assertTrue(resource.startswith(own_base), resource)
            server.go_offline()
            self.set_value("memo_klar", "Hallo Welt!")
            self.control("b_kodieren").click()
            self.assertEqual(self.value("memo_geheim"), "Hleao llWt!\n")

    def test_script_and_wasm_together_stay_within_a_megabyte(self):
        size = sum((self.site / name).stat().st_size for name in ("quirvel.js", "quirvel.wasm"))
        self.assertLessEqual(size, 1_000_000)

    def test_page_opens_again_without_a_network_once_loaded(self):
        with served(self.site) as (own_base, server):
            self.open(own_base)
            self.browser.execute_async_script(
                "navigator.serviceWorker.ready.then(() => arguments[0]())")
            server.go_offline()
            self.open(own_base)
            self.set_value("memo_klar", "Hallo Welt!")
            self.control("b_kodieren").click()
            self.assertEqual(self.value("memo_geheim"), "Hleao llWt!\n")

    def test_controls_stand_where_designed_with_their_texts_and_fonts(self):
        client = self.browser.execute_script(
            "const r = document.querySelector('.widgets-client').getBoundingClientRect();"
            "return [r.width, r.height]")
        self.assertEqual(client, [578, 561])
        for name, (tag, left, top, width, height, text, font_size) in DESIGN.items():
            with self.subTest(name):
                facts = self.browser.execute_script("""
                    const e = arguments[0], client = e.parentElement.getBoundingClientRect();
                    const r = e.getBoundingClientRect(), style = getComputedStyle(e);
                    return {tag: e.tagName, left: r.left - client.left, top: r.top - client.top,
                            width: r.width, height: r.height,
                            text: 'value' in e && e.tagName != 'BUTTON' ? e.value : e.textContent,
                            family: style.fontFamily.replaceAll('"', ''), size: style.fontSize,
                            fits: e.scrollWidth <= e.clientWidth + 1};
                    """, self.control(name))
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

    def test_window_is_read_as_a_region_named_by_its_caption(self):
        """The engine's own role and name for the window, which a screen
        reader reads out ("Quirvel, region", as the desktop's "Quirvel
        frame"): Firefox finds it by them over BiDi, the others say them
        through WebDriver."""
        form = self.element(".widgets-form")
        if self.engine == "firefox":
            found = self.browser.command("browsingContext.locateNodes", {
                "context": self.browser.context,
                "locator": {"type": "accessibility",
                            "value": {"role": "region", "name": "Quirvel"}}})
            self.assertEqual([node["sharedId"] for node in found["nodes"]], [form.shared_id])
        else:
            self.assertEqual((form.aria_role, form.accessible_name), ("region", "Quirvel"))

    def test_memo_wraps_without_scroll_bars(self):
        memo = self.control("memo_klar")
        empty_width = self.browser.execute_script("return arguments[0].clientWidth", memo)
        self.set_value("memo_klar", ("ein sehr langes Wort" * 20 + "\n") * 60)
        facts = self.browser.execute_script(
            "const e = arguments[0]; return [e.clientWidth, e.scrollWidth, e.scrollHeight > "
            "e.clientHeight, e.spellcheck]", memo)
        self.assertEqual(facts, [empty_width, empty_width, True, False])


if __name__ == "__main__":
    main()
