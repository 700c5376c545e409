#!/usr/bin/python3
"""The page for people who use a screen reader, the keyboard alone, or a
large zoom, in Debian's headless Chromium: axe-core finds no violation of
WCAG 2.2 A and AA or of its best practices at desktop and phone size, on the
page as loaded, after a search, with the grid shown and with the error box
open; the keyboard alone reaches every control in a sensible order, with its
focus in sight, and does every task of the page; at 320 CSS px, and at the
width 200 % zoom leaves, nothing but the grid's own box scrolls sideways.

    accessibility_test.py --engine chromium BUILD_FOLDER

axe-core is the npm package of package.json, read from node_modules/ and
handed to the page by the driver: nothing comes from the network. The checks
run in Chromium: axe-core's figures are Chromium's, and the zoom is set
through Chromium's own protocol.
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts" / "browser"))

from pagetest.case import PageCase, main  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

AXE = ROOT / "node_modules" / "axe-core" / "axe.min.js"
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]

PLAINTEXT = (
    "Am Samstagmorgen war der Markt schon früh voller Menschen. Zwischen den Ständen roch es "
    "nach frischem Brot, nach Kaffee und nach den ersten Erdbeeren des Jahres. Eine alte Frau "
    "verkaufte Honig aus ihrem eigenen Garten und erzählte jedem Kunden, wie viele Bienenvölker "
    "sie noch hält.")


class AccessibilityCase(PageCase):
    """The page loaded anew for each check, in a browser of 1000 × 900 CSS px
    unless the class asks for a phone."""
    size = (1000, 900)

    def by_id(self, id):
        return self.browser.find_element(By.ID, id)

    def press(self, id):
        self.js("arguments[0].click()", self.by_id(id))

    def wait_for_search(self):
        WebDriverWait(self.browser, 120).until(lambda b: b.execute_script(
            "return !document.getElementById('finder-start').disabled &&"
            " !document.getElementById('finder-table').hidden"))

    def wait_for_grid(self):
        WebDriverWait(self.browser, 60).until(
            lambda b: b.execute_script("return !document.getElementById('raster-shown').hidden"))

    # The states of the page that a person meets, each reached from the last.
    def searched(self):
        self.set_value("memo_klar", PLAINTEXT)
        self.set_value("Edit1", "7")
        self.control("b_kodieren").click()
        self.press("finder-start")
        self.wait_for_search()

    def grid_shown(self):
        self.searched()
        self.press("raster-show")
        self.wait_for_grid()
        for _ in range(3):
            self.press("raster-next")

    def error_box_open(self):
        self.grid_shown()
        self.set_value("Edit1", "abc")
        self.control("b_kodieren").click()
        self.assertTrue(self.js("return document.querySelector('dialog').open"))


class AxeChecks:
    """Mixed into a case of the size to check; its last state leaves the
    error box open."""
    error_box_may_stay_open = True

    def violations(self):
        """axe-core's violations of AXE_TAGS on the page as it stands, one line each."""
        self.js(AXE.read_text(encoding="utf-8"))
        result = self.browser.execute_async_script("""
            const done = arguments[1];
            axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}})
                .then(result => done(result.violations.map(v =>
                    `${v.id} (${v.impact}): ${v.nodes.map(n => n.target.join(' ')).join(', ')}`)),
                      error => done(['axe failed: ' + error]));""", AXE_TAGS)
        return result

    def test_no_violations_in_any_state(self):
        states = {"as loaded": lambda: None, "after a search": self.searched,
                  "with the grid": self.grid_shown, "with the error box": self.error_box_open}
        for state, reach in states.items():
            with self.subTest(state):
                self.setUp()
                reach()
                self.assertEqual(self.violations(), [])


class DesktopAxeTest(AxeChecks, AccessibilityCase):
    size = (1000, 900)


class PhoneAxeTest(AxeChecks, AccessibilityCase):
    phone = (390, 844)
    size = None


class KeyboardTest(AccessibilityCase):
    """From the start of the page, Tab and Shift+Tab, Return and Space only."""

    def focused(self):
        """The focused element's name, and whether its focus can be seen."""
        return self.js("""
            const e = document.activeElement, style = getComputedStyle(e);
            const name = e.dataset.name || e.id || (e.closest('#finder-table') ? 'row' : e.tagName);
            const ring = e.matches(':focus-visible') && style.outlineStyle !== 'none' &&
                         parseFloat(style.outlineWidth) > 0;
            return [name, ring];""")

    def tab(self, expected):
        self.keys(Keys.TAB)
        name, ring = self.focused()
        self.assertEqual(name, expected)
        self.assertTrue(ring, f"the focus on {name} cannot be seen")

    def from_the_top(self):
        """As from the address bar: Shift+Tab from the first control leaves
        the page, for nothing that takes the focus stands before it."""
        self.back(1)
        self.assertEqual(self.js("return document.activeElement.tagName"), "BODY")

    def back(self, times):
        for _ in range(times):
            ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
                Keys.SHIFT).perform()

    def test_tab_reaches_every_control_in_order_and_every_task_works(self):
        # The window in its tab order, then the sections; "Kodieren" with the
        # Modul 7, typed.
        self.from_the_top()
        self.tab("memo_klar")
        self.keys(PLAINTEXT)
        for name in ["b_kodieren", "memo_geheim", "b_dekodieren", "Edit1"]:
            self.tab(name)
        self.keys("7")
        for name in ["finder-word", "finder-start", "raster-show"]:
            self.tab(name)
        self.back(6)
        self.assertEqual(self.focused()[0], "b_kodieren")
        self.keys(Keys.RETURN)
        geheimtext = self.value("memo_geheim")
        self.assertEqual(sorted(geheimtext), sorted(PLAINTEXT + "\n"))
        self.assertNotEqual(geheimtext, PLAINTEXT + "\n")

        # "Modul finden", then the best row chosen with Return.
        for name in ["memo_geheim", "b_dekodieren", "Edit1", "finder-word", "finder-start"]:
            self.tab(name)
        self.keys(Keys.SPACE)
        self.wait_for_search()
        self.assertEqual(self.focused()[0], "finder-start")
        self.tab("row")
        self.assertEqual(self.js("return document.activeElement.cells[0].textContent"), "7")
        self.keys(Keys.RETURN)
        self.assertEqual(self.value("Edit1"), "7")
        self.assertEqual(self.value("memo_klar"), PLAINTEXT + "\n\n")

        # The other rows and "Mehr zeigen", then "Raster zeigen" and the steps.
        for _ in range(9):
            self.tab("row")
        self.tab("finder-more")
        self.tab("raster-show")
        self.keys(Keys.RETURN)
        self.wait_for_grid()
        self.tab("raster-back")
        self.tab("raster-next")
        self.keys(Keys.RETURN, Keys.SPACE, Keys.RETURN)
        self.assertTrue(self.by_id("raster-status").text.startswith("Schritt 3 von "))
        letters = [c for c in PLAINTEXT if c.isalpha()]
        self.assertEqual(self.js("return document.querySelector('#raster-table td.reading')"
                                 ".textContent"), letters[14])
        self.tab("raster-scroller")
        self.back(1)
        self.assertEqual(self.focused()[0], "raster-next")


class ReflowTest(AccessibilityCase):
    """Nothing of the page wider than the screen but the grid, which scrolls
    in its own box: at 320 CSS px, and at 640 and 500, what 200 % zoom leaves
    of 1280 and 1000 px."""

    def assert_no_sideways_scrolling(self):
        facts = self.js("""
            const wide = [...document.body.querySelectorAll('*')]
                .filter(e => e.getClientRects().length > 0 && !e.closest('#raster-scroller'))
                .filter(e => e.getBoundingClientRect().right > innerWidth + 0.5)
                .map(e => e.dataset.name || e.id || e.tagName);
            return {page: document.documentElement.scrollWidth, screen: innerWidth, wide};""")
        self.assertLessEqual(facts["page"], facts["screen"], facts["wide"])
        self.assertEqual(facts["wide"], [])

    def test_nothing_scrolls_sideways(self):
        long_rows = " ".join(["Donaudampfschifffahrtsgesellschaft"] * 4)
        for width in (320, 500, 640):
            with self.subTest(width=width):
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": 800, "deviceScaleFactor": 2,
                    "mobile": width < 640})
                self.setUp()
                self.assert_no_sideways_scrolling()
                self.searched()
                self.assert_no_sideways_scrolling()
                self.set_value("memo_klar", long_rows)
                self.set_value("Edit1", "60")
                self.press("raster-show")
                self.wait_for_grid()
                self.press("raster-next")
                self.assert_no_sideways_scrolling()
                self.assertGreater(self.js("const s = document.getElementById('raster-scroller');"
                                           "return s.scrollWidth - s.clientWidth"), 0)
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


if __name__ == "__main__":
    main()
