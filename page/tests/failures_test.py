#!/usr/bin/python3
"""What the page says when something fails, in Debian's headless Chromium:
the grid when the browser's memory runs out or its module throws, the
finder's worker when it breaks down or its search for copying slips fails, the window when it cannot load, the
service worker refused, and the repair of a long text, which is searched
only in part and says so whether or not it finds a slip.

    failures_test.py BUILD_FOLDER
"""

import contextlib
import pathlib
import random
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "browser"))

from pagetest.engines import chromium  # noqa: E402
from pagetest.server import served  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

SITE = None

MEMORY = "Für diesen Text reicht der Speicher des Browsers nicht. Das Fenster arbeitet weiter."
LONG_TEXT_NOTICE = ("Der Text hat mehr als 20.000 Buchstaben: gesucht wurde nur ein "
                    "Abschreibfehler, mit dem besten Modul, und gelesen in Ausschnitten.")
SENTENCES = [
    "Am Samstagmorgen war der Markt schon früh voller Menschen.",
    "Zwischen den Ständen roch es nach frischem Brot und nach Kaffee.",
    "Eine alte Frau verkaufte Honig aus ihrem eigenen Garten.",
    "Mein Großvater hatte eine kleine Werkstatt hinter dem Haus.",
    "Dort reparierte er Stühle, Fensterrahmen und manchmal ein Fahrrad.",
    "Wenn der Wind am Abend dreht, ziehen die Fischer ihre Boote an den Strand.",
    "Am nächsten Morgen wird alles wieder ins Wasser geschoben.",
    "Niemand will riskieren, dass die Wellen in der Nacht ein Boot losreißen.",
]
ALPHABET = set("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÄÖÜäöüß")


def german(letters, seed=3):
    """German sentences in a random order, with at least `letters` letters."""
    rng = random.Random(seed)
    text = []
    while sum(c in ALPHABET for c in " ".join(text)) < letters:
        text.append(rng.choice(SENTENCES))
    return " ".join(text)


@contextlib.contextmanager
def copy_of_site(change):
    """The page's files in a folder of their own, `change(folder)` applied."""
    with tempfile.TemporaryDirectory(prefix="quirvel-site-") as folder:
        for file in SITE.iterdir():
            if file.is_file():
                shutil.copy(file, folder)
        change(pathlib.Path(folder))
        yield pathlib.Path(folder)


class FailureCase(unittest.TestCase):
    """A browser of its own for each check, on a site of the check's own,
    in Chromium, whose flags can cap the page's memory."""

    def open(self, site, flags=()):
        base, _ = self.enterContext(served(site))
        self.browser = self.enterContext(chromium(flags=flags))
        self.browser.get(base)
        WebDriverWait(self.browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))

    def set_value(self, name, text):
        self.browser.execute_script(
            f"document.querySelector('[data-name=\"{name}\"]').value = arguments[0]", text)

    def status(self, name):
        return self.browser.find_element(By.ID, f"{name}-status").text

    def wait_for_status(self, name, done, seconds=60):
        WebDriverWait(self.browser, seconds).until(lambda _: done(self.status(name)))
        return self.status(name)

    def value(self, name):
        return self.browser.execute_script(
            f"return document.querySelector('[data-name=\"{name}\"]').value")


class RasterFailureTest(FailureCase):
    def test_running_out_of_memory_says_so_and_nothing_more(self):
        # WebAssembly memory that cannot grow beyond the module's first 16 MiB.
        self.open(SITE, flags=["--js-flags=--wasm-max-mem-pages=256"])
        self.browser.execute_script("document.querySelector('[data-name=\"memo_klar\"]').value = "
                                    "'Buchstaben '.repeat(2000000)")
        self.browser.find_element(By.ID, "raster-show").click()
        self.assertEqual(self.wait_for_status("raster", lambda s: "wird geladen" not in s),
                         MEMORY)

    def test_a_module_that_throws_says_what_happened(self):
        self.open(SITE)
        self.browser.execute_script(
            "TextEncoder.prototype.encode = () => { throw new TypeError('kaputt'); }")
        self.browser.find_element(By.ID, "raster-show").click()
        self.assertEqual(self.wait_for_status("raster", lambda s: "wird geladen" not in s),
                         "Das Raster ist gescheitert: TypeError: kaputt")


class FinderWorkerFailureTest(FailureCase):
    def test_a_worker_that_throws_says_what_happened_not_that_it_was_not_fetched(self):
        def breaking(folder):
            (folder / "finder-worker.js").write_text("throw new Error('kaputt');\n")
        with copy_of_site(breaking) as site:
            self.open(site)
            self.set_value("memo_geheim", "Hallo Welt")
            self.browser.find_element(By.ID, "finder-start").click()
            status = self.wait_for_status("finder", lambda s: "geladen …" not in s)
        self.assertTrue(status.startswith("Der Modul-Finder ist gescheitert: "), status)
        self.assertIn("kaputt", status)


class RepairFailureTest(FailureCase):
    """The search for copying slips, which follows the candidates, fails in
    the worker: the status keeps the candidates' line and says why, as the
    finder's own failure does."""

    # Appended to the worker: it answers every search for slips with `kind`.
    FAILING_REPAIR = """
const answerSearch = onmessage;
onmessage = event => event.data.repair ? postMessage({kind: "%s", message: "kaputt"})
                                       : answerSearch(event);
"""

    def test_a_failed_search_for_slips_says_why(self):
        for kind, why in (("failed", "kaputt"), ("memory", MEMORY)):
            def failing(folder, kind=kind):
                worker = folder / "finder-worker.js"
                worker.write_text(worker.read_text() + self.FAILING_REPAIR % kind)
            with self.subTest(kind), copy_of_site(failing) as site:
                self.open(site)
                self.set_value("memo_klar", german(300))
                self.set_value("Edit1", "7")
                self.browser.find_element(By.CSS_SELECTOR, '[data-name="b_kodieren"]').click()
                self.browser.find_element(By.ID, "finder-start").click()
                status = self.wait_for_status("finder", lambda s: "gescheitert" in s, 120)
                self.assertTrue(status.startswith("Am wahrscheinlichsten ist Modul 7 "), status)
                self.assertTrue(status.endswith(
                    "Eine Zeile wählen dekodiert mit ihrem Modul. Die Suche nach "
                    f"Abschreibfehlern ist gescheitert: {why}"), status)


class ServiceWorkerFailureTest(FailureCase):
    def test_a_refused_service_worker_is_named_and_the_window_works(self):
        with copy_of_site(lambda folder: (folder / "offline.js").unlink()) as site:
            self.open(site)
            status = self.wait_for_status("shared", lambda s: s != "")
        self.assertTrue(status.startswith("Ohne Netz lässt sich die Seite später nicht wieder "
                                          "öffnen: Der Browser hat ihren Service Worker "
                                          "abgelehnt ("), status)
        self.assertTrue(status.endswith("). Alles andere funktioniert."), status)


class WindowFailureTest(FailureCase):
    def test_a_window_that_cannot_load_says_so(self):
        with copy_of_site(lambda folder: (folder / "quirvel.wasm").unlink()) as site:
            base, _ = self.enterContext(served(site))
            self.browser = self.enterContext(chromium())
            self.browser.get(base)
            status = self.wait_for_status("shared", lambda s: s != "")
        self.assertTrue(status.startswith("Das Fenster konnte nicht geladen werden ("), status)
        self.assertTrue(status.endswith("). Bitte die Seite neu laden."), status)


class LongRepairTest(FailureCase):
    """A text of more than 20,000 letters is searched for one slip only, with
    the best Modul, which the status says beside the slip, not as one, and
    also when there is none."""

    def find(self):
        self.browser.find_element(By.ID, "finder-start").click()
        WebDriverWait(self.browser, 300).until(lambda b: b.execute_script(
            "return !document.getElementById('finder-start').disabled"))
        return self.status("finder")

    def test_the_notice_stands_apart_from_the_slips_and_without_them(self):
        self.open(SITE)
        self.set_value("memo_klar", german(21000))
        self.set_value("Edit1", "7")
        self.browser.find_element(By.CSS_SELECTOR, '[data-name="b_kodieren"]').click()
        geheim = self.value("memo_geheim")
        status = self.find()
        self.assertIn(f"Eine Zeile wählen dekodiert mit ihrem Modul. {LONG_TEXT_NOTICE}", status)
        self.assertNotIn("Reparieren", status)
        at = [i for i, c in enumerate(geheim) if c in ALPHABET][-300]
        self.set_value("memo_geheim", geheim[:at] + geheim[at + 1:])
        status = self.find()
        self.assertIn(LONG_TEXT_NOTICE, status)
        self.assertIn("deutlich besser: ", status)
        slips = status.split("deutlich besser: ")[1].split(". „Reparieren“")[0].split("; ")
        self.assertTrue(all(slip.startswith("Zeile ") for slip in slips), slips)


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
