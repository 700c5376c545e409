#!/usr/bin/python3
"""The page on a phone, in headless Chromium with mobile emulation and
touch (the one engine here that emulates a phone), on screens of 360 × 640
and 390 × 844 CSS px: laid out at scale 1 with nothing beyond the screen's
edges and everything large enough for a finger; the window, "Modul finden"
and "Raster" worked by taps; a text shared to the page (?text=…) in
Geheimtext (the checks of shared_text_test.py); the app's manifest as
Chromium takes it; and the page offline after its first visit.

    phone_test.py --engine chromium BUILD_FOLDER
"""

import pathlib
import sys
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "browser"))

from pagetest.case import SAMPLE, PageCase, browser_for, main  # noqa: E402
from pagetest.server import served  # noqa: E402
from shared_text_test import SharedTextChecks  # noqa: E402
from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

SCREENS = [(360, 640), (390, 844)]

PLAINTEXT = ("Am Samstagmorgen war der Markt schon früh voller Menschen. Zwischen den Ständen "
             "roch es nach frischem Brot, nach Kaffee und nach den ersten Erdbeeren des Jahres. "
             "Eine alte Frau verkaufte Honig aus ihrem eigenen Garten.")
# The window's controls in the page's order, with their captions or texts at
# start: those that take the focus in tab order, each label just before the
# field it names.
CONTROLS = {"Label1": "Klartext", "memo_klar": "", "b_kodieren": "Kodieren",
            "Label2": "Geheimtext", "memo_geheim": SAMPLE, "b_dekodieren": "Dekodieren",
            "Label3": "Modul", "Edit1": "3"}


class PhoneCase(PageCase):
    """Checks on one screen size; the classes below pick it."""

    def tap(self, element):
        """A finger's tap in the middle of `element`, scrolled into the screen;
        fails unless the tap reaches the element itself, as a touch."""
        hit = self.js("""
            const element = arguments[0];
            element.scrollIntoView({block: 'center', inline: 'nearest'});
            const r = element.getBoundingClientRect();
            const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            window.lastPointer = null;
            addEventListener('pointerdown', event => { lastPointer = event.pointerType; },
                             {once: true, capture: true});
            return element.contains(hit);""", element)
        self.assertTrue(hit, "something covers the element")
        actions = ActionBuilder(self.browser, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to(element).pointer_down().pause(0.05).pointer_up()
        actions.perform()
        self.assertEqual(self.js("return lastPointer"), "touch")

    def layout(self):
        """The screen, the page's width and scale, and every element a person
        reads or taps that is shown: its place, size and font size."""
        return self.js("""
            const shown = [...document.querySelectorAll(
                '[data-name], h1, p, h2, button, #finder-word, #finder-table tbody tr, ' +
                '#raster-scroller')]
                .filter(e => e.getClientRects().length > 0);
            return {width: innerWidth, height: innerHeight, scale: visualViewport.scale,
                    pageWidth: document.documentElement.scrollWidth,
                    elements: shown.map(e => {
                      const r = e.getBoundingClientRect(), style = getComputedStyle(e);
                      return {name: e.dataset.name || e.id || e.tagName, tag: e.tagName,
                              role: e.getAttribute('role'), left: r.left, right: r.right,
                              top: r.top + scrollY, bottom: r.bottom + scrollY,
                              width: r.width, height: r.height,
                              font: parseFloat(style.fontSize)};
                    })};""")

    def searching(self):
        return self.js("return document.getElementById('finder-start').disabled")

    def kodieren(self, plaintext, modul):
        self.set_value("memo_klar", plaintext)
        self.set_value("Edit1", str(modul))
        self.tap(self.control("b_kodieren"))
        return self.value("memo_geheim")


class PhoneChecks(SharedTextChecks):
    """The checks, run on each screen."""

    def press(self, element):
        self.tap(element)

    def assert_shown(self):
        self.assert_fits(self.layout())

    def assert_fits(self, layout):
        self.assertEqual([layout["width"], layout["height"]], list(self.phone))
        self.assertEqual(layout["scale"], 1)
        self.assertLessEqual(layout["pageWidth"], layout["width"], "the page scrolls sideways")
        for element in layout["elements"]:
            with self.subTest(element["name"]):
                self.assertGreaterEqual(element["left"], 0)
                self.assertLessEqual(element["right"], layout["width"])
                if element["tag"] in ("BUTTON", "INPUT") or element["role"] == "button":
                    self.assertGreaterEqual(element["width"], 44)
                    self.assertGreaterEqual(element["height"], 44)
                if element["tag"] in ("TEXTAREA", "INPUT"):
                    self.assertGreaterEqual(element["font"], 16)

    def test_window_fits_the_screen_with_its_controls_texts_and_order(self):
        layout = self.layout()
        self.assert_fits(layout)
        places = {e["name"]: e for e in layout["elements"] if e["name"] in CONTROLS}
        self.assertEqual(list(places), list(CONTROLS), "controls missing or out of order")
        texts = self.js("""return [...document.querySelectorAll('[data-name]')].map(
            e => 'value' in e && e.tagName !== 'BUTTON' ? e.value : e.textContent)""")
        self.assertEqual(texts, list(CONTROLS.values()))
        klar, geheim = places["memo_klar"], places["memo_geheim"]
        form = self.js("return document.querySelector('.widgets-form').getBoundingClientRect()"
                       ".width")
        for memo in (klar, geheim):
            self.assertGreaterEqual(memo["width"], form - 24, "a memo is not at full width")
        self.assertLess(klar["bottom"], geheim["top"])
        # The Modul field and both buttons under the memos, a thumb's reach
        # from the screen's lower edge when the window's end is in view.
        for name in ("Edit1", "b_kodieren", "b_dekodieren"):
            self.assertGreater(places[name]["top"], geheim["bottom"], name)
        self.assertLess(places["b_dekodieren"]["bottom"] - klar["top"], layout["height"])

    def test_kodieren_and_dekodieren_by_taps(self):
        geheim = self.kodieren("Hallo Welt!", 4)
        self.assertEqual(geheim, "HotaW lell!\n")
        self.set_value("memo_klar", "")
        self.tap(self.control("b_dekodieren"))
        self.assertEqual(self.value("memo_klar"), "Hallo Welt!\n\n")

    def test_modul_finden_and_a_row_by_taps(self):
        geheim = self.kodieren(PLAINTEXT, 7)
        self.set_value("memo_klar", "")
        self.tap(self.element("#finder-start"))
        WebDriverWait(self.browser, 60).until(lambda b: not self.searching())
        rows = self.browser.find_elements(By.CSS_SELECTOR, "#finder-table tbody tr")
        self.assertEqual(len(rows), 10)
        self.assert_fits(self.layout())
        self.assertEqual(rows[0].get_attribute("role"), "button")
        self.tap(rows[0])
        self.assertEqual(self.value("Edit1"), "7")
        self.assertEqual(self.value("memo_klar"), PLAINTEXT + "\n\n")
        self.assertEqual(self.value("memo_geheim"), geheim)
        self.tap(self.element("#finder-more"))
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#finder-table tbody tr")),
                         20)

    def test_raster_by_taps_scrolls_inside_its_box(self):
        # 40 columns are far wider than the screen.
        self.set_value("memo_klar", PLAINTEXT)
        self.set_value("Edit1", "40")
        self.tap(self.element("#raster-show"))
        WebDriverWait(self.browser, 30).until(
            lambda b: self.element("#raster-status").text.startswith("Raster mit"))
        letters = [c for c in PLAINTEXT if c.isalnum()]
        for _ in range(2):
            self.tap(self.element("#raster-next"))
        self.assertEqual(self.element("#raster-status").text,
                         f"Schritt 2 von {len(letters)}: „{letters[40]}“ in Spalte 1, Zeile 2.")
        self.tap(self.element("#raster-back"))
        self.assertEqual(self.element("#raster-status").text,
                         f"Schritt 1 von {len(letters)}: „{letters[0]}“ in Spalte 1, Zeile 1.")
        self.assert_fits(self.layout())
        box = self.js("const s = document.getElementById('raster-scroller');"
                      "return [s.scrollWidth, s.clientWidth]")
        self.assertGreater(box[0], box[1], "the grid does not scroll inside its box")


class Phone360Test(PhoneChecks, PhoneCase):
    phone = SCREENS[0]


class Phone390Test(PhoneChecks, PhoneCase):
    phone = SCREENS[1]


class AppTest(PhoneCase):
    """The manifest and the page offline, on a server of its own."""
    phone = SCREENS[0]

    def setUp(self):
        self.browser = browser_for(self.phone)
        self.address, self.server = self.enterContext(served(self.site))
        self.open(self.address)
        self.wait_for_service_worker()

    def test_chromium_takes_the_manifest_and_the_page_can_be_installed(self):
        self.assertEqual(self.browser.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                         {"installabilityErrors": []})
        manifest = self.browser.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(manifest["url"], self.address + "quirvel.webmanifest")
        facts = self.browser.execute_async_script("""
            const done = arguments[0];
            (async () => {
              const manifest = await (await fetch('quirvel.webmanifest')).json();
              const icons = [];
              for (const icon of manifest.icons) {
                const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
                const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                const context = canvas.getContext('2d');
                context.drawImage(bitmap, 0, 0);
                icons.push([icon.purpose, icon.sizes, `${bitmap.width}x${bitmap.height}`,
                            context.getImageData(0, 0, 1, 1).data[3]]);
              }
              const {name, short_name, start_url, scope, display, share_target} = manifest;
              done({name, short_name, start_url, scope, display, share_target, icons,
                    theme: document.querySelector('meta[name=theme-color]').content ===
                           manifest.theme_color});
            })();""")
        self.assertEqual(facts, {
            "name": "Quirvel", "short_name": "Quirvel", "start_url": "./", "scope": "./",
            "display": "standalone",
            "share_target": {"action": "./", "method": "GET",
                             "enctype": "application/x-www-form-urlencoded",
                             "params": {"text": "text"}},
            # A maskable icon fills its square; the others have round corners.
            "icons": [["any", "192x192", "192x192", 0], ["any", "512x512", "512x512", 0],
                      ["maskable", "512x512", "512x512", 255]],
            "theme": True})

    def test_page_works_offline_after_its_first_visit(self):
        self.console_may_speak = True  # the browser reports the failed fetches
        self.server.go_offline()
        self.open(self.address + "?text=" + urllib.parse.quote("HotaW lell!"))
        self.assertEqual(self.value("memo_geheim"), "HotaW lell!")
        self.set_value("Edit1", "4")
        self.tap(self.control("b_dekodieren"))
        self.assertEqual(self.value("memo_klar"), "Hallo Welt!\n")
        self.assert_fits(self.layout())
        self.tap(self.element("#finder-start"))
        WebDriverWait(self.browser, 30).until(lambda b: not self.searching())
        self.assertIn("Ohne Netz", self.element("#finder-status").text)
        self.assertEqual(self.browser.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                         {"installabilityErrors": []})
        kept = self.browser.execute_async_script(
            "caches.keys().then(names => Promise.all(names.map(async name =>"
            " (await (await caches.open(name)).keys()).map(r => r.url))))"
            ".then(urls => arguments[0](urls.flat()))")
        self.assertIn(self.address + "main.js", kept)
        self.assertFalse([url for url in kept if "?" in url], "a copy kept per shared text")

    assert_fits = PhoneChecks.assert_fits


if __name__ == "__main__":
    main()
