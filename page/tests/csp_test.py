#!/usr/bin/python3
"""The page under its Content-Security-Policy, in every engine: the window,
the finder and the grid work without one refusal (every other check of the
page runs under the policy too), and a script that comes with a shared text
or is put into the page is refused, as are inline styles.

    csp_test.py --engine ENGINE BUILD_FOLDER
"""

import pathlib
import sys
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "browser"))

from pagetest.case import PageCase, main  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; "
          "object-src 'none'; base-uri 'none'")
# Each sets window.attacked when it runs.
ATTACKS = [
    "<script>window.attacked = 'script'</script>",
    "<img src=x onerror=\"window.attacked = 'onerror'\">",
    "<svg onload=\"window.attacked = 'svg'\"></svg>",
]


class CspCase(PageCase):
    def open(self, address):
        super().open(address)
        # From here on every refusal is noted; one while the page started
        # would have spoken on the console, which every check reads.
        self.js("""window.refusals = [];
                   addEventListener('securitypolicyviolation',
                                    event => refusals.push(event.effectiveDirective));""")

    def refusals(self):
        return self.js("return refusals")


class PolicyTest(CspCase):
    def test_the_page_carries_the_policy_and_writes_no_style_element(self):
        self.open(self.base)
        policy = self.browser.execute_script(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertEqual(policy, POLICY)
        self.assertEqual(self.browser.execute_script(
            "return document.querySelectorAll('style, [style]:not(main *)').length"), 0)

    def test_window_finder_and_grid_work_without_a_refusal(self):
        self.open(self.base)
        self.browser.execute_script("arguments[0].value = arguments[1]", self.control("memo_klar"),
                               "Am Abend zogen dunkle Wolken über den See, und die Fischer "
                               "holten ihre Boote an Land. Im Dorf schlossen die Läden früher.")
        self.set_value("Edit1", "7")
        self.control("b_kodieren").click()
        self.assertNotEqual(self.value("memo_geheim"), "")
        self.browser.find_element(By.ID, "finder-start").click()
        WebDriverWait(self.browser, 120).until(lambda b: b.execute_script(
            "return !document.getElementById('finder-start').disabled"))
        self.assertEqual(self.browser.find_element(
            By.CSS_SELECTOR, "#finder-table tbody tr td").text, "7")
        self.browser.find_element(By.ID, "raster-show").click()
        WebDriverWait(self.browser, 60).until(lambda b: b.find_element(
            By.ID, "raster-status").text.startswith("Raster mit Modul 7"))
        self.assertEqual(self.refusals(), [])


class RefusedScriptTest(CspCase):
    console_may_speak = True  # the browser reports each refusal there

    def test_a_shared_text_with_script_is_only_the_memos_text(self):
        for attack in ATTACKS:
            with self.subTest(attack):
                self.open(self.base + "?text=" + urllib.parse.quote(attack))
                WebDriverWait(self.browser, 20).until(lambda _: self.value("memo_geheim") == attack)
                self.assertIsNone(self.browser.execute_script("return window.attacked"))

    def test_a_script_put_into_the_page_is_refused(self):
        self.open(self.base)
        for attack in ATTACKS:
            with self.subTest(attack):
                self.browser.execute_script("""
                    const place = document.createElement('div');
                    place.innerHTML = arguments[0];
                    document.body.append(place);
                    const script = document.createElement('script');
                    script.textContent = "window.attacked = 'element'";
                    document.body.append(script);""", attack)
                WebDriverWait(self.browser, 5).until(lambda _: len(self.refusals()) >= 1)
                self.assertIsNone(self.browser.execute_script("return window.attacked"))
        self.assertTrue(set(self.refusals()) <= {"script-src-elem", "script-src-attr"},
                        self.refusals())

    def test_inline_styles_are_refused(self):
        self.open(self.base)
        color = self.browser.execute_script("""
            const place = document.createElement('div');
            place.innerHTML = '<style>h1 { color: rgb(1, 2, 3) }</style>' +
                              '<p style="color: rgb(1, 2, 3)">Text</p>';
            document.body.append(place);
            return [getComputedStyle(document.querySelector('h1')).color,
                    getComputedStyle(place.querySelector('p')).color];""")
        self.assertNotIn("rgb(1, 2, 3)", color)
        self.assertEqual(sorted(set(self.refusals())), ["style-src-attr", "style-src-elem"])


if __name__ == "__main__":
    main()
