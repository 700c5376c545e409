#!/usr/bin/python3
"""A text shared to the page (?text=…, as the app's share target and a link
send it) in each browser engine: it lands in Geheimtext as text, never as
markup, up to 100,000 characters, once the service worker serves the page;
a text too long or none leaves Geheimtext as it was. phone_test.py runs the
same checks on a phone's screen.

    shared_text_test.py --engine ENGINE BUILD_FOLDER
"""

import pathlib
import sys
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "browser"))

from pagetest.case import SAMPLE, PageCase, main  # noqa: E402

SHARED_LIMIT = 100_000
TOO_LONG = ("Der geteilte Text ist mit {} Zeichen zu lang: Über einen Link oder „Teilen“ kommen "
            "höchstens 100.000 Zeichen in den Geheimtext. Längere Texte bitte kopieren und in den "
            "Geheimtext einfügen.")


class SharedTextChecks:
    """The checks, for a case class that says how a person presses an
    element (`press`) and what the page must show whole (`assert_shown`)."""

    # Texts longer than a server takes in an address (Python's: 64 KiB) reach
    # the page once its service worker serves it.
    def test_a_shared_text_lands_in_geheimtext_as_text(self):
        self.wait_for_service_worker()
        texts = ['<img src=x onerror="window.broken = 1">Grüße aus Köln, Ärger über Öl & ß\n'
                 '<script>window.broken = 2</script>\n\n  „Zeile“ 3 ☺ \U0001F600\n',
                 "\U0001F600" * 60_000, "ü" * SHARED_LIMIT]
        for text in texts:
            with self.subTest(text[:20]):
                self.open(self.base + "?" + urllib.parse.urlencode({"text": text}))
                self.assertEqual(self.value("memo_geheim"), text)
                self.assertEqual(self.value("memo_klar"), "")
                self.assertEqual(self.value("Edit1"), "3")
                self.assertEqual(self.js("return document.activeElement.dataset.name"),
                                 "memo_klar")
                self.assertEqual(self.js("return [window.broken, document.images.length]"),
                                 [None, 0])
                self.assertEqual(self.element("#shared-status").text, "")
        self.press(self.control("b_dekodieren"))
        self.assertEqual(self.value("memo_klar"), "ü" * SHARED_LIMIT + "\n")

    def test_a_text_too_long_or_none_leaves_geheimtext_as_it_was(self):
        self.wait_for_service_worker()
        # The texts too long fit into every engine's longest address
        # (Firefox's network.standard-url.max-length, 1 MiB); the one with
        # emoji among its letters is counted in characters, not in the
        # 113,002 UTF-16 units it has.
        cases = {"?text=" + "%C3%BC" * (SHARED_LIMIT + 1): TOO_LONG.format("100.001"),
                 "?text=" + "%C3%BC" * 87_000 + "%F0%9F%98%80" * 13_001: TOO_LONG.format("100.001"),
                 "?text=": "", "?title=Hallo": ""}
        for query, message in cases.items():
            with self.subTest(query[:20]):
                self.open(self.base + query)
                self.assertEqual(self.value("memo_geheim"), SAMPLE)
                self.assertEqual(self.element("#shared-status").text, message)
                self.assertEqual(self.element("#shared-status").is_displayed(), bool(message))
                if message:
                    self.assert_shown()


class SharedTextTest(SharedTextChecks, PageCase):
    def press(self, element):
        element.click()

    def assert_shown(self):
        self.assertTrue(self.js(
            "const r = document.getElementById('shared-status').getBoundingClientRect();"
            "return r.left >= 0 && r.right <= document.documentElement.clientWidth"))


if __name__ == "__main__":
    main()
