#!/usr/bin/python3
"""The section "Modul finden" of the page as a person meets it, in each
browser engine: ciphertexts made by the window's own "Kodieren", the
search, the rows that decode through the window's own "Dekodieren", the
keyboard, progress and "Abbrechen" on a mebibyte, what the page fetches
before and after the first search, the finder offline, its failures, the
same candidates as quirvel-cli knacken, a ciphertext copied with a letter
lost or added, named and repaired by "Reparieren" as quirvel-cli reparieren
repairs it, a lost digit that is never guessed but shown as a selected "?"
in Klartext, and the known word of "Wort im Klartext", ranked and repaired
with as quirvel-cli knacken and reparieren --wort do.

    finder_test.py --engine ENGINE BUILD_FOLDER QUIRVEL_CLI

BUILD_FOLDER holds index.html; QUIRVEL_CLI is the Linux build's
quirvel-cli, which the comparison with the command needs: without it the
run fails at once.
"""

import pathlib
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "browser"))

from pagetest.case import PageCase, Run, main, needs  # noqa: E402
from pagetest.engines import chromium  # noqa: E402
from pagetest.server import served  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

GERMAN_MARKET = (
    "Am Samstagmorgen war der Markt schon früh voller Menschen. Zwischen den Ständen roch es "
    "nach frischem Brot, nach Kaffee und nach den ersten Erdbeeren des Jahres. Eine alte Frau "
    "verkaufte Honig aus ihrem eigenen Garten und erzählte jedem Kunden, wie viele Bienenvölker "
    "sie noch hält. Die Kinder standen vor dem Karussell und warteten ungeduldig, bis ihre "
    "Eltern endlich Münzen herausrückten.")
GERMAN_WORKSHOP = (
    "Mein Großvater hatte eine kleine Werkstatt hinter dem Haus, in der es immer nach Holz und "
    "Leim roch.\nDort reparierte er Stühle, Fensterrahmen und manchmal auch ein Fahrrad aus der "
    "Nachbarschaft. Er sprach nicht viel, aber wenn er etwas erklärte, dann so genau, dass man "
    "es nie wieder vergaß.\nHeute steht die Hobelbank in meiner Garage, und ich benutze sie "
    "jeden Winter.")
GERMAN_HARBOUR = (
    "Wenn der Wind am Abend dreht, ziehen die Fischer ihre Boote weiter auf den Strand hinauf. "
    "Niemand will riskieren, dass die Wellen in der Nacht ein Boot losreißen und gegen die Mole "
    "werfen. Am nächsten Morgen wird dann alles wieder ins Wasser geschoben, und die Arbeit "
    "beginnt von vorn.")
ENGLISH_FERRY = (
    "The ferry left the harbour a little after six, when the fog was still lying low over the "
    "water. Most of the passengers stayed inside with their coffee, but a few stood at the rail "
    "and watched the town disappear behind them. Halfway across, the sun broke through and the "
    "sea turned from grey to a deep, bright green. By the time we reached the island, everyone "
    "was outside taking pictures.")
ENGLISH_BIRDS = (
    "Our neighbour keeps a notebook in which she writes down every bird that visits her garden. "
    "Over twenty years she has counted more than sixty different kinds, from sparrows and robins "
    "to a heron that once stole fish from her pond. She says the numbers have changed a lot "
    "since she started, and not always for the better. Last spring she showed us a pair of "
    "goldfinches building a nest in the hedge.")


COORDINATES_WITH_HINT = (
    "Die Dose liegt bei N 52° 31.173 E 013° 24.618, unter dem dritten Stein links vom "
    "Brunnen.")


def letter_blocks(text):
    """The text's letters in capitals, in blocks of five, ten blocks a line."""
    letters = "".join(c for c in text.upper() if c.isalnum())
    blocks = [letters[i:i + 5] for i in range(0, len(letters), 5)]
    return "\n".join(" ".join(blocks[i:i + 10]) for i in range(0, len(blocks), 10))


# plaintext: the Modul it is enciphered with
CASES = {
    GERMAN_MARKET: 7,
    GERMAN_WORKSHOP: 23,
    ENGLISH_FERRY: 5,
    ENGLISH_BIRDS: 41,
    letter_blocks(GERMAN_HARBOUR): 13,
    letter_blocks(GERMAN_WORKSHOP): 4,
}


def mebibyte_of_german(seed=1):
    """About 1 MiB (UTF-8) of the German sentences above in a random order,
    in paragraphs."""
    sentences = [s.strip() + "." for text in (GERMAN_MARKET, GERMAN_WORKSHOP, GERMAN_HARBOUR)
                 for s in text.replace("\n", " ").split(".") if s.strip()]
    rng = random.Random(seed)
    paragraphs, size = [], 0
    while size < 1 << 20:
        paragraph = " ".join(rng.choice(sentences) for _ in range(rng.randint(2, 8)))
        paragraphs.append(paragraph)
        size += len(paragraph.encode()) + 2
    return "\n\n".join(paragraphs)


def quirvel_cli():
    return Run.arguments[0]


def knacken_rows(geheim, *options):
    """The five best candidates as `quirvel-cli knacken` lists them for
    `geheim`, each row split at its tabs."""
    with tempfile.NamedTemporaryFile(suffix=".txt") as file:
        file.write(geheim.encode())
        file.flush()
        listing = subprocess.run([quirvel_cli(), "knacken", "-n", "5", *options, file.name],
                                 check=True, capture_output=True).stdout.decode()
    return [line.split("\t") for line in listing.split("\n") if line]


class FinderCase(PageCase):
    def kodieren(self, plaintext, modul):
        """Enciphers through the window, as a person would; returns Geheimtext."""
        self.set_value("memo_klar", plaintext)
        self.set_value("Edit1", str(modul))
        self.control("b_kodieren").click()
        return self.value("memo_geheim")

    def status(self):
        return self.browser.find_element(By.ID, "finder-status").text

    def searching(self):
        return self.browser.execute_script("return document.getElementById('finder-start').disabled")

    def rows(self):
        return self.browser.execute_script(
            "return [...document.querySelectorAll('#finder-table tbody tr')]"
            ".map(row => [...row.cells].map(cell => cell.textContent))")

    def table_shown(self):
        return self.browser.execute_script("return !document.getElementById('finder-table').hidden")

    def find(self):
        """Presses "Modul finden" and waits for the search to end; returns the rows."""
        self.browser.find_element(By.ID, "finder-start").click()
        WebDriverWait(self.browser, 120).until(lambda b: not self.searching())
        return self.rows()

    def record_status(self):
        """From now on, window.statusLog collects every text of the status line."""
        self.browser.execute_script("""
            window.statusLog = [];
            const status = document.getElementById('finder-status');
            new MutationObserver(() => statusLog.push(status.textContent))
                .observe(status, {childList: true, characterData: true, subtree: true});""")

    def assert_window_works(self):
        self.assertEqual(self.kodieren("Hallo Welt!", 3), "Hleao llWt!\n")


class FinderTest(FinderCase):
    def test_section_stands_under_the_window_with_its_heading_and_table_head(self):
        self.assertIn("unbekannten Modul", self.browser.find_element(By.CSS_SELECTOR, "p.intro").text)
        facts = self.browser.execute_script("""
            const section = document.getElementById('finder');
            const form = document.querySelector('.widgets-form').getBoundingClientRect();
            const status = document.getElementById('finder-status');
            return {heading: section.querySelector('h2').textContent,
                    label: document.getElementById(section.getAttribute('aria-labelledby'))
                        .textContent,
                    below: section.getBoundingClientRect().top >= form.bottom,
                    button: document.getElementById('finder-start').textContent,
                    role: status.getAttribute('role'), live: status.getAttribute('aria-live'),
                    head: [...section.querySelectorAll('thead th')]
                        .map(th => [th.scope, th.textContent]),
                    tableHidden: document.getElementById('finder-table').hidden};""")
        self.assertEqual(facts, {
            "heading": "Modul finden", "label": "Modul finden", "below": True,
            "button": "Modul finden", "role": "status", "live": "polite",
            "head": [["col", "Modul"], ["col", "Wertung"], ["col", "Anfang der Entschlüsselung"]],
            "tableHidden": True})

    def test_finds_the_modul_first_and_a_chosen_row_decodes_in_the_window(self):
        for plaintext, modul in CASES.items():
            with self.subTest(plaintext[:20], modul=modul):
                geheim = self.kodieren(plaintext, modul)
                self.set_value("memo_klar", "")
                rows = self.find()
                self.assertEqual(len(rows), 10)
                self.assertEqual(rows[0][0], str(modul), rows[:3])
                self.assertIn(f"Modul {modul}", self.status())
                self.assertEqual(max(int(score) for _, score, _ in rows), int(rows[0][1]))
                self.assertEqual(rows[0][2], plaintext.replace("\n", " ")[:60])
                # A click on the row's first cell, as a person's lands: WebKit's
                # driver takes no click on a table row itself.
                self.browser.find_element(By.CSS_SELECTOR, "#finder-table tbody td").click()
                self.assertEqual(self.value("Edit1"), str(modul))
                self.assertEqual(self.value("memo_klar"), plaintext + "\n\n")
                self.assertEqual(self.value("memo_geheim"), geheim)

    def test_more_rows_on_request(self):
        self.kodieren(GERMAN_MARKET, 7)
        self.assertEqual(len(self.find()), 10)
        more = self.browser.find_element(By.ID, "finder-more")
        self.assertEqual(more.text, "Mehr zeigen")
        more.click()
        self.assertEqual(len(self.rows()), 20)
        self.assertEqual(self.browser.execute_script(
            "return [...document.querySelectorAll('#finder-table tbody tr')]"
            ".indexOf(document.activeElement)"), 10)

    def test_searches_what_stands_in_geheimtext_when_pressed(self):
        self.kodieren(ENGLISH_FERRY, 5)
        self.assertEqual(self.find()[0][0], "5")
        self.kodieren(ENGLISH_FERRY, 9)
        self.assertEqual(self.find()[0][0], "9")

    def test_empty_geheimtext_and_one_without_letters_get_a_line_and_no_table(self):
        cases = {
            "": "Der Geheimtext ist leer: Es gibt keinen Modul zu finden.",
            " \n\n\t": "Der Geheimtext hat keinen Buchstaben: Es gibt keinen Modul zu finden.",
            "… — ¿? «é» 中文 \U0001F600 !": "Der Geheimtext hat keinen Buchstaben: Es gibt "
                                             "keinen Modul zu finden.",
        }
        self.kodieren(GERMAN_MARKET, 7)
        self.find()
        for text, line in cases.items():
            with self.subTest(repr(text)):
                self.set_value("memo_geheim", text)
                self.assertEqual(self.find(), [])
                self.assertEqual(self.status(), line)
                self.assertFalse(self.table_shown())


def letter_index(text, letter):
    """The index in `text` of its letter number `letter` (from 0)."""
    return [i for i, c in enumerate(text) if c.isalnum()][letter]


def place_of(text, index):
    """Line and column, from 1, of `text[index]`, as the status names them."""
    before = text[:index]
    return f"Zeile {before.count(chr(10)) + 1}, Spalte {index - before.rfind(chr(10))}"


class RepairTest(FinderCase):
    def repair_button(self):
        return self.browser.find_element(By.ID, "finder-repair")

    def test_a_lost_or_added_letter_is_named_and_repaired_as_choosing_a_row_decodes(self):
        for plaintext, modul, slip in [(GERMAN_MARKET, 7, "lost"), (ENGLISH_FERRY, 11, "added"),
                                       (letter_blocks(GERMAN_HARBOUR), 13, "lost")]:
            with self.subTest(plaintext[:20], modul=modul, slip=slip):
                geheim = self.kodieren(plaintext, modul)
                at = letter_index(geheim, 100)
                if slip == "lost":
                    copy = geheim[:at] + geheim[at + 1:]
                    line = f"{place_of(geheim, at)}: ein Buchstabe fehlte, »{geheim[at]}« eingesetzt"
                else:
                    copy = geheim[:at] + "q" + geheim[at:]
                    line = f"{place_of(copy, at)}: »q« war zu viel, entfernt"
                self.set_value("memo_geheim", copy)
                self.set_value("memo_klar", "")
                self.find()
                self.assertIn(line, self.status())
                self.assertIn(f"mit Modul {modul} deutlich besser", self.status())
                self.assertTrue(self.repair_button().is_displayed())
                self.assertEqual(self.repair_button().text, "Reparieren")
                self.repair_button().click()
                self.assertEqual(self.value("memo_geheim"), geheim)
                self.assertEqual(self.value("Edit1"), str(modul))
                self.assertEqual(self.value("memo_klar"), plaintext + "\n\n")
                self.assertFalse(self.repair_button().is_displayed())
                self.assertIn(f"Repariert und mit Modul {modul} dekodiert", self.status())

    def test_a_lost_digit_is_never_shown_as_read_but_marked_and_selected_in_klartext(self):
        plaintext = "Das Final liegt bei N 48° 08.250 E 011° 34.120 am alten Bach."
        geheim = self.kodieren(plaintext, 7)
        digit = 4  # one of the digits of 08.250
        self.assertTrue(geheim[digit].isdigit())
        copy = geheim[:digit] + geheim[digit + 1:]
        self.set_value("memo_geheim", copy)
        self.set_value("memo_klar", "")
        self.find()
        # Language reads digits alike: the lost one may as well have stood
        # at the 3 of 34.120, which the grid's column moves down a row.
        unknown = ("Zeile 1, Spalte 5: ein Zeichen fehlte, es lässt sich nicht erraten; in der "
                   "Entschlüsselung steht dafür »?« (Zeile 1, Spalte 30); da Ziffern sich nicht "
                   "unterscheiden lassen, ist auch die Ziffer an Zeile 1, Spalte 41 ungewiss und "
                   "steht als »?«")
        self.assertIn(unknown, self.status())
        self.assertNotIn("eingesetzt", self.status())
        self.repair_button().click()
        self.assertEqual(self.value("memo_geheim"), geheim[:digit] + "0" + geheim[digit + 1:])
        self.assertEqual(self.value("Edit1"), "7")
        marked = plaintext.replace("08.250", "08.?50").replace("34.120", "?4.120")
        self.assertEqual(self.value("memo_klar"), marked + "\n\n")
        self.assertEqual(self.browser.execute_script("""
            const klar = document.activeElement;
            return [klar.dataset.name, klar.value.slice(klar.selectionStart, klar.selectionEnd),
                    klar.selectionStart];"""), ["memo_klar", "?", marked.index("?")])
        self.assertEqual(self.status(), f"Repariert und mit Modul 7 dekodiert: {unknown}. Im "
                         "Klartext steht »?« (Zeile 1, Spalte 30, markiert) für ein Zeichen, das "
                         "sich nicht erraten lässt; die »0« an seiner Stelle im Geheimtext (Zeile "
                         "1, Spalte 5) hält nur den Platz im Raster frei.")

    def test_a_clean_ciphertext_offers_no_repair(self):
        self.kodieren(GERMAN_WORKSHOP, 23)
        self.assertEqual(self.find()[0][0], "23")
        self.assertEqual(self.status(), "Am wahrscheinlichsten ist Modul 23 (Wertung "
                         f"{self.rows()[0][1]}). Eine Zeile wählen dekodiert mit ihrem Modul.")
        self.assertFalse(self.repair_button().is_displayed())


class KnownWordTest(FinderCase):
    """The field "Wort im Klartext": a short puzzle in letter blocks that the
    language alone leaves open, settled by a word that only the right
    decoding holds, as quirvel-cli knacken --wort ranks it."""

    PUZZLE = "SCHAU UNTER DIEBA NKAMS EEUFE R"
    MODUL = 14

    def find_with(self, word):
        self.js("arguments[0].value = arguments[1]",
                self.browser.find_element(By.ID, "finder-word"), word)
        return self.find()

    def command_rows(self, geheim, word):
        return knacken_rows(geheim, "--wort", word)

    def test_the_field_stands_beside_modul_finden_with_its_label(self):
        facts = self.browser.execute_script("""
            const field = document.getElementById('finder-word');
            return {label: field.labels[0].textContent, type: field.type, value: field.value,
                    next: field.parentElement.querySelector('button').id,
                    hint: document.getElementById(field.getAttribute('aria-describedby'))
                        .textContent};""")
        self.assertEqual(facts, {"label": "Wort im Klartext", "type": "text", "value": "",
                                 "next": "finder-start",
                                 "hint": "(freiwillig)"})

    def test_a_known_word_settles_a_short_puzzle_as_the_command_does(self):
        geheim = self.kodieren(self.PUZZLE, self.MODUL)
        without = self.find_with("")
        self.assertNotEqual(without[0][0], str(self.MODUL))
        rows = self.find_with("bank")
        self.assertEqual(rows[0][0], str(self.MODUL))
        self.assertEqual(rows[0][2].rstrip(), self.PUZZLE)
        self.assertEqual(rows[:5], self.command_rows(geheim, "bank"))
        self.assertIn("eine Entschlüsselung mit »bank«", self.status())
        self.assertIn(f"Am wahrscheinlichsten ist Modul {self.MODUL} ", self.status())
        # Spaces around the word are no part of it.
        self.assertEqual(self.find_with("  Bank ")[0][0], str(self.MODUL))
        self.browser.find_element(By.CSS_SELECTOR, "#finder-table tbody td").click()
        self.assertEqual(self.value("memo_klar"), self.PUZZLE + "\n\n")

    def test_a_word_no_decoding_holds_is_said_and_the_ranking_without_it_shown(self):
        geheim = self.kodieren(self.PUZZLE, self.MODUL)
        without = self.find_with("")
        rows = self.find_with("Zebra")
        self.assertEqual(rows, without)
        self.assertEqual(rows[:5], self.command_rows(geheim, "Zebra"))
        self.assertTrue(self.status().startswith(
            "Kein Modul ergibt eine Entschlüsselung mit »Zebra«; gezeigt wird die Rangfolge "
            "ohne das Wort. Am wahrscheinlichsten ist Modul "), self.status())
        self.assertTrue(self.status().endswith(
            "Keine Reparatur ergibt eine Entschlüsselung mit »Zebra«."), self.status())

    def test_a_word_of_characters_that_never_move_is_refused(self):
        self.kodieren(self.PUZZLE, self.MODUL)
        for word, named in [("N 52", "ein Leerzeichen"), ("52°", "»°«")]:
            with self.subTest(word):
                self.assertEqual(self.find_with(word), [])
                self.assertEqual(self.status(), f"Das Wort »{word}« enthält {named}, das beim "
                                 "Verschlüsseln an seinem Platz bleibt; gesucht werden können "
                                 "Buchstaben A–Z, Ä, Ö, Ü, ß und Ziffern.")
                self.assertFalse(self.table_shown())
        self.assertEqual(len(self.find_with("")), 10)


class KeyboardTest(FinderCase):
    def focused_row(self):
        return self.browser.execute_script(
            "return [...document.querySelectorAll('#finder-table tbody tr')]"
            ".indexOf(document.activeElement)")

    def tab_to_modul_finden(self):
        self.kodieren(GERMAN_WORKSHOP, 23)
        self.set_value("memo_klar", "")
        self.control("memo_klar").click()
        self.keys(Keys.TAB * 6)

    def test_section_follows_the_window(self):
        self.tab_to_modul_finden()
        self.assertEqual(self.browser.execute_script("return document.activeElement.id"),
                         "finder-start")

    @needs("keys that activate")
    def test_return_starts_the_search_and_rows_take_return_and_space(self):
        self.tab_to_modul_finden()
        self.keys(Keys.RETURN)
        WebDriverWait(self.browser, 60).until(lambda b: not self.searching())
        self.assertEqual(self.browser.execute_script("return document.activeElement.id"),
                         "finder-start")
        rows = self.rows()
        self.keys(Keys.TAB, Keys.TAB)
        self.assertEqual(self.focused_row(), 1)
        self.keys(Keys.RETURN)
        self.assertEqual(self.value("Edit1"), rows[1][0])
        self.assertNotEqual(self.value("memo_klar"), GERMAN_WORKSHOP + "\n\n")
        self.shift_tab()
        self.assertEqual(self.focused_row(), 0)
        scrolled = self.browser.execute_script("return scrollY")
        self.keys(Keys.SPACE)
        self.assertEqual(self.value("Edit1"), "23")
        self.assertEqual(self.value("memo_klar"), GERMAN_WORKSHOP + "\n\n")
        self.assertEqual(self.browser.execute_script("return scrollY"), scrolled)

    @needs("keys that activate")
    def test_return_in_the_word_field_searches_with_the_word(self):
        self.kodieren(KnownWordTest.PUZZLE, KnownWordTest.MODUL)
        self.control("Edit1").click()
        self.keys(Keys.TAB)
        self.assertEqual(self.browser.execute_script("return document.activeElement.id"),
                         "finder-word")
        self.keys("bank", Keys.RETURN)
        WebDriverWait(self.browser, 60).until(lambda b: not self.searching() and self.rows())
        self.assertEqual(self.rows()[0][0], str(KnownWordTest.MODUL))
        self.assertIn("»bank«", self.status())


class MebibyteTest(FinderCase):
    MODUL = 4711

    def setUp(self):
        super().setUp()
        self.plaintext = mebibyte_of_german()
        self.kodieren(self.plaintext, self.MODUL)
        self.set_value("memo_klar", "")
        self.record_status()

    def test_shows_progress_answers_throughout_and_finds_the_modul(self):
        # The page's own measure: the longest pause between the timer's turns.
        self.browser.execute_script("""
            window.longestPause = 0;
            let last = performance.now();
            window.pauses = setInterval(() => {
              const now = performance.now();
              longestPause = Math.max(longestPause, now - last);
              last = now;
            }, 5);""")
        started = time.perf_counter()
        self.browser.find_element(By.ID, "finder-start").click()
        answered_while_searching, longest_call = 0, 0.0
        while True:
            before = time.perf_counter()
            still_searching = self.searching()
            longest_call = max(longest_call, time.perf_counter() - before)
            if not still_searching:
                break
            answered_while_searching += 1
        seconds = time.perf_counter() - started
        longest_pause = self.browser.execute_script("clearInterval(pauses); return longestPause") / 1000
        print(f"\n1 MiB: search {seconds:.2f} s (loading the finder included); the page answered "
              f"{answered_while_searching} calls meanwhile, the longest took {longest_call:.3f} s; "
              f"its longest pause between timer turns {longest_pause:.3f} s (goal ≤ 0.25 s)",
              file=sys.stderr)
        self.assertGreaterEqual(answered_while_searching, 3)
        progress = [line for line in self.browser.execute_script("return statusLog")
                    if " von " in line]
        self.assertTrue(progress)
        moduls = f"{sum(c.isalnum() for c in self.plaintext) - 3:,}".replace(",", ".")
        self.assertRegex(progress[0], rf"^\d{{1,3}}(\.\d{{3}})* von {moduls} Moduln geprüft …$")
        rows = self.rows()
        self.assertEqual(rows[0][0], str(self.MODUL))
        self.assertEqual(rows[0][2], self.plaintext.replace("\n", " ")[:60])

    def test_abbrechen_stops_the_search_and_the_next_one_starts_afresh(self):
        # Abbrechen is pressed as soon as the first progress shows.
        self.browser.execute_script("""
            const status = document.getElementById('finder-status');
            new MutationObserver((changes, observer) => {
              if (!status.textContent.includes(' von ')) return;
              observer.disconnect();
              document.getElementById('finder-cancel').click();
            }).observe(status, {childList: true, characterData: true, subtree: true});""")
        cancel = self.browser.find_element(By.ID, "finder-cancel")
        self.browser.find_element(By.ID, "finder-start").click()
        self.assertEqual(cancel.text, "Abbrechen")
        WebDriverWait(self.browser, 60).until(lambda b: not self.searching())
        self.assertEqual(self.status(), "Die Suche wurde abgebrochen.")
        self.assertFalse(cancel.is_displayed())
        time.sleep(2)  # longer than the whole search takes
        self.assertEqual(self.status(), "Die Suche wurde abgebrochen.")
        self.assertFalse(self.table_shown())
        self.assert_window_works()
        self.kodieren(self.plaintext, self.MODUL)
        self.assertEqual(self.find()[0][0], str(self.MODUL))


class OwnServerCase(FinderCase):
    """Checks with a server of their own, which they take offline, on an
    address the browser has not seen: nothing is in its caches."""

    def serve(self):
        site = self.enterContext(served(self.site))
        self.open(site[0])
        self.wait_for_service_worker()
        return site


class SizeAndOfflineTest(OwnServerCase):
    console_may_speak = True

    @staticmethod
    def fetched_bytes(requested):
        paths = {path.split("?")[0] for path, status in requested if status in (200, 304)}
        files = [Run.site / ("index.html" if path == "/" else path.lstrip("/")) for path in paths]
        return sum(file.stat().st_size for file in files), paths

    def test_sizes_before_and_after_the_first_search(self):
        _, server = self.serve()
        before, paths_before = self.fetched_bytes(server.requested)
        self.assertFalse(any("finder" in path for path in paths_before), paths_before)
        self.kodieren(GERMAN_MARKET, 7)
        self.assertEqual(self.find()[0][0], "7")
        total, paths = self.fetched_bytes(server.requested)
        print(f"\nfetched before the first search {before:,} bytes, the finder "
              f"{total - before:,}, together {total:,} ({sorted(paths - paths_before)})",
              file=sys.stderr)
        self.assertLessEqual(before, 250_000)
        self.assertLessEqual(total, 1_750_000)
        self.assertTrue({"/finder-worker.js", "/quirvel-finder.js", "/quirvel-finder.wasm"}
                        <= paths)

    def test_finder_works_offline_once_it_was_used(self):
        address, server = self.serve()
        self.kodieren(GERMAN_MARKET, 7)
        self.find()
        server.go_offline()
        self.open(address)
        self.kodieren(ENGLISH_BIRDS, 41)
        self.assertEqual(self.find()[0][0], "41")

    def test_finder_not_fetched_before_going_offline_says_so(self):
        _, server = self.serve()
        server.go_offline()
        self.kodieren(GERMAN_MARKET, 7)
        self.assertEqual(self.find(), [])
        self.assertEqual(self.status(), "Der Modul-Finder konnte nicht geladen werden. Ohne Netz "
                         "geht das erst, wenn er einmal benutzt wurde. Das Fenster arbeitet weiter.")
        self.assert_window_works()


class WorkerFailureTest(FinderCase):
    def test_a_browser_without_workers_gets_a_line_and_the_window_works(self):
        self.browser.execute_script("delete window.Worker")
        self.kodieren(GERMAN_MARKET, 7)
        self.assertEqual(self.find(), [])
        self.assertEqual(self.status(), "Der Modul-Finder lässt sich in diesem Browser nicht "
                         "starten. Das Fenster arbeitet weiter.")
        self.assert_window_works()


@needs("a cap on WebAssembly memory")
class OutOfMemoryTest(FinderCase):
    def setUp(self):
        # A browser whose WebAssembly memory cannot grow beyond what the
        # finder's module starts with.
        self.browser = self.enterContext(chromium(flags=["--js-flags=--wasm-max-mem-pages=256"]))
        self.open(self.base)

    def test_running_out_of_memory_gets_a_line_and_the_window_works(self):
        self.set_value("memo_geheim", mebibyte_of_german() * 4)
        self.assertEqual(self.find(), [])
        self.assertEqual(self.status(), "Für diesen Text reicht der Speicher des Browsers nicht. "
                         "Das Fenster arbeitet weiter.")
        self.assert_window_works()


class SameAsTheCommandTest(FinderCase):
    """The page and quirvel-cli knacken list the same five best candidates:
    Modul, score and the start of the decoding."""

    def test_page_lists_what_quirvel_cli_knacken_lists(self):
        texts = {**CASES, mebibyte_of_german(seed=2): 30011}
        for plaintext, modul in texts.items():
            with self.subTest(plaintext[:20], modul=modul):
                geheim = self.kodieren(plaintext, modul)
                self.assertEqual(self.find()[:5], knacken_rows(geheim))

    def test_quotes_backslashes_and_control_characters_reach_the_rows_whole(self):
        # Characters that are not letters keep their places in every decoding.
        plaintext = ('Er schrieb\x07"C:\\Daten\\Briefe"\x0b und\x1f zuletzt „Gänsefüßchen“ '
                     "und \\n als Zeichen.")
        geheim = self.kodieren(plaintext, 7)
        command = knacken_rows(geheim)
        self.assertIn('"C:\\', command[0][2])
        self.assertEqual(self.find()[:5], command)


class SameRepairAsTheCommandTest(FinderCase):
    """The page's repair and quirvel-cli reparieren's: the same slips named
    the same way, and the same decoding."""

    def test_page_repairs_as_quirvel_cli_reparieren(self):
        # The last: a digit lost, which neither may guess.
        for plaintext, modul, lost in [(GERMAN_WORKSHOP, 23, 150), (ENGLISH_BIRDS, 17, 150),
                                       (COORDINATES_WITH_HINT, 9, 3)]:
            with self.subTest(plaintext[:20], modul=modul):
                geheim = self.kodieren(plaintext, modul)
                at = letter_index(geheim, lost)
                copy = geheim[:at] + geheim[at + 1:]
                with tempfile.NamedTemporaryFile(suffix=".txt") as file:
                    file.write(copy.encode())
                    file.flush()
                    command = subprocess.run([quirvel_cli(), "reparieren", file.name], check=True,
                                             capture_output=True)
                slips = [line for line in command.stderr.decode().split("\n") if line]
                self.set_value("memo_geheim", copy)
                self.find()
                for line in slips:
                    self.assertIn(line, self.status())
                self.browser.find_element(By.ID, "finder-repair").click()
                self.assertEqual(self.value("memo_klar"), command.stdout.decode() + "\n")

    def test_page_repairs_with_a_known_word_as_quirvel_cli_reparieren_wort(self):
        # A letter lost from a short puzzle: with "turm" the repair that holds
        # the word, with "Zebra" none does, which both say.
        for word, lost in [("turm", 25), ("Zebra", 15)]:
            with self.subTest(word):
                geheim = self.kodieren("GEHZU MTURM UNDZÄ HLZEH NSCHR ITTE", 12)
                at = letter_index(geheim, lost)
                copy = geheim[:at] + geheim[at + 1:]
                with tempfile.NamedTemporaryFile(suffix=".txt") as file:
                    file.write(copy.encode())
                    file.flush()
                    command = subprocess.run([quirvel_cli(), "reparieren", "--wort", word,
                                              file.name], check=True, capture_output=True)
                said = [line.replace("; die Reparatur ohne das Wort:", ".")
                        for line in command.stderr.decode().split("\n") if line]
                self.assertTrue(any(line.startswith("Zeile") for line in said), said)
                self.set_value("memo_geheim", copy)
                self.js("document.getElementById('finder-word').value = arguments[0]", word)
                self.find()
                for line in said:
                    self.assertIn(line, self.status())
                self.browser.find_element(By.ID, "finder-repair").click()
                self.assertEqual(self.value("memo_klar"), command.stdout.decode() + "\n")


if __name__ == "__main__":
    main(needs=["quirvel-cli of the Linux build"])
