#!/usr/bin/python3
"""The section "Raster" of the page as a person meets it, in each browser
engine: the grid of the Klartext in the window with the window's Modul, its
columns read out step by step with the keyboard, the letters that kodieren
writes, the Modul field read as the window reads it, grids too large to show,
texts without letters, a Modul that is no integer, and the same grid as
quirvel-cli raster.

    raster_test.py --engine ENGINE BUILD_FOLDER QUIRVEL_CLI

BUILD_FOLDER holds index.html; QUIRVEL_CLI is the Linux build's
quirvel-cli, which the comparison with the command needs: without it the
run fails at once.
"""

import pathlib
import random
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "browser"))

from pagetest.case import PageCase, Run, main, needs  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÄÖÜäöüß"
TOO_LARGE = ("Das Raster mit {} und {} ist zu groß zum Anzeigen: gezeigt werden höchstens 1000 "
             "Spalten und 10000 Zeilen")
NO_LETTERS = "Der Klartext hat keinen Buchstaben: Es gibt kein Raster zu zeigen."
UMLAUTS = "Grüße aus Köln!\nÄrger über Öl und Übermaß, 2024 im März.\n"

def letters(text):
    return "".join(c for c in text if c in ALPHABET)


def read_out(rows):
    """The letters of a grid's rows, column by column, top to bottom."""
    columns = max(map(len, rows))
    return "".join(row[c] for c in range(columns) for row in rows if c < len(row))


class RasterCase(PageCase):
    def status(self):
        return self.browser.find_element(By.ID, "raster-status").text

    def show(self, klartext=None, modul=None):
        """Presses "Raster zeigen" (after typing the texts given) and waits
        for its answer; returns the grid shown, or None."""
        if klartext is not None:
            self.set_value("memo_klar", klartext)
        if modul is not None:
            self.set_value("Edit1", modul)
        self.browser.execute_script("document.getElementById('raster-status').textContent = ''")
        self.browser.find_element(By.ID, "raster-show").click()
        WebDriverWait(self.browser, 60).until(
            lambda b: self.status() not in ("", "Das Raster wird geladen …"))
        return self.browser.execute_script("""
            if (document.getElementById('raster-shown').hidden) return null;
            const table = document.getElementById('raster-table');
            const texts = cells => [...cells].map(cell => cell.textContent);
            return {caption: table.caption.textContent,
                    head: [...table.tHead.rows[0].cells].map(th => [th.scope, th.textContent]),
                    rows: [...table.tBodies[0].rows].map(row => texts(row.cells).join('')),
                    sequence: document.getElementById('raster-sequence').textContent};""")

    def assert_grid(self, grid, modul, text):
        """The grid of `text` with `modul`, whose rows hold its letters in order."""
        columns = min(modul, len(letters(text)))
        self.assertEqual(grid["caption"], f"Raster mit Modul {modul}")
        self.assertEqual(grid["head"], [["col", str(n)] for n in range(1, columns + 1)])
        self.assertEqual("".join(grid["rows"]), letters(text))
        self.assertTrue(all(len(row) == columns for row in grid["rows"][:-1]), grid["rows"])
        self.assertTrue(1 <= len(grid["rows"][-1]) <= columns)
        self.assertEqual(grid["sequence"], read_out(grid["rows"]))


class RasterTest(RasterCase):
    def sample_klartext(self):
        self.control("b_dekodieren").click()
        return self.value("memo_klar")

    def test_section_stands_under_the_finder_with_its_heading_and_button(self):
        facts = self.browser.execute_script("""
            const section = document.getElementById('raster');
            const status = document.getElementById('raster-status');
            return {heading: section.querySelector('h2').textContent,
                    label: document.getElementById(section.getAttribute('aria-labelledby'))
                        .textContent,
                    below: section.getBoundingClientRect().top >=
                        document.getElementById('finder').getBoundingClientRect().bottom,
                    button: document.getElementById('raster-show').textContent,
                    role: status.getAttribute('role'), live: status.getAttribute('aria-live'),
                    hidden: document.getElementById('raster-shown').hidden};""")
        self.assertEqual(facts, {"heading": "Raster", "label": "Raster", "below": True,
                                 "button": "Raster zeigen", "role": "status", "live": "polite",
                                 "hidden": True})

    def test_grid_of_the_sample_reads_out_as_the_window_kodiert(self):
        klartext = self.sample_klartext()
        self.assertGreater(len(letters(klartext)), 20)
        for text in (klartext, UMLAUTS):
            for modul in (3, 7, 23):
                with self.subTest(text[:10], modul=modul):
                    grid = self.show(text, str(modul))
                    self.assert_grid(grid, modul, text)
                    self.assertIn(f"Raster mit Modul {modul}:", self.status())
                    self.control("b_kodieren").click()
                    self.assertEqual(grid["sequence"], letters(self.value("memo_geheim")))

    def test_random_texts_and_moduls(self):
        rng = random.Random(7)
        for _ in range(10):
            text = "".join(rng.choice(ALPHABET + " ,.\n–é€") for _ in range(rng.randint(1, 300)))
            modul = rng.randint(3, 40)
            with self.subTest(text=text, modul=modul):
                grid = self.show(text, str(modul))
                if not letters(text):
                    self.assertIsNone(grid)
                    continue
                self.assert_grid(grid, modul, text)
                self.control("b_kodieren").click()
                self.assertEqual(grid["sequence"], letters(self.value("memo_geheim")))

    def test_modul_field_is_read_as_the_window_reads_it_and_left_alone(self):
        cases = {"7": 7, " 12": 12, "$A": 10, "x1f": 31, "0X10": 16, "+5": 5, "2": 3, "-4": 3,
                 "2147483647": 2147483647}
        for field, modul in cases.items():
            with self.subTest(field=field):
                grid = self.show(UMLAUTS, field)
                self.assertEqual(grid["caption"], f"Raster mit Modul {modul}")
                self.assert_grid(grid, modul, UMLAUTS)
                self.assertEqual(self.value("Edit1"), field)

    def test_modul_that_is_no_integer_gets_the_windows_message_and_no_table(self):
        self.show("Hallo Welt", "5")
        for field in ("abc", "", "3.5", "12 ", "99999999999"):
            with self.subTest(field=field):
                self.assertIsNone(self.show("Hallo Welt", field))
                self.assertEqual(self.status(), "Der Modul im Fenster ist keine ganze Zahl: "
                                 f"'{field}' is not a valid integer value")

    def test_text_without_letters_gets_a_line_and_no_table(self):
        for text in ("", " \n\t", "… — ¿? «é» 中文 \U0001F600 !"):
            with self.subTest(repr(text)):
                self.show("Hallo Welt", "4")
                self.assertIsNone(self.show(text, "4"))
                self.assertEqual(self.status(), NO_LETTERS)

    def test_grids_beyond_the_limits_get_the_librarys_message_and_no_table(self):
        cases = {("x" * 1001, "1001"): TOO_LARGE.format("1001 Spalten", "1 Zeile"),
                 ("ab " * 1001, "$7FFFFFFF"): TOO_LARGE.format("2002 Spalten", "1 Zeile"),
                 ("x" * 30001, "3"): TOO_LARGE.format("3 Spalten", "10001 Zeilen")}
        for (text, modul), message in cases.items():
            with self.subTest(len(text), modul=modul):
                self.assertIsNone(self.show(text, modul))
                self.assertEqual(self.status(), message)
        # Just within: 1000 columns, and 10000 rows.
        self.assertEqual(len(self.show("y" * 1000, "1000")["head"]), 1000)
        tall = self.show("z" * 30000, "3")
        self.assertEqual(tall["caption"], "Raster mit Modul 3 (Zeilen 1 bis 100 von 10.000)")
        self.assertEqual(tall["rows"], ["zzz"] * 100)
        self.assertEqual(len(tall["sequence"]), 30000)


class StepTest(RasterCase):
    def reading(self):
        """The highlighted letter, its row and column, the column marked, the
        letters shown as read, and how many cells are marked as read."""
        return self.browser.execute_script("""
            const table = document.getElementById('raster-table');
            const cell = table.querySelector('td.reading');
            const cols = [...table.querySelectorAll('col')];
            return {letter: cell?.textContent ?? null,
                    row: cell ? cell.parentElement.rowIndex : null,
                    column: cell ? cell.cellIndex + 1 : null,
                    current: cell?.getAttribute('aria-current') ?? null,
                    marked: cols.flatMap((col, i) => col.classList.contains('reading') ? [i + 1] : []),
                    read: document.querySelector('#raster-sequence mark').textContent,
                    readCells: table.querySelectorAll('td.read').length};""")

    def focused(self):
        return self.browser.execute_script("return document.activeElement.id")

    def tab_to_raster_zeigen(self):
        # Hallo Welt! with Modul 4:  H a l l / o W e l / t
        self.set_value("memo_klar", "Hallo Welt!")
        self.set_value("Edit1", "4")
        self.control("memo_klar").click()
        self.keys(Keys.TAB * 7)

    def test_section_follows_the_window(self):
        self.tab_to_raster_zeigen()
        self.assertEqual(self.focused(), "raster-show")

    @needs("keys that activate")
    def test_steps_follow_the_columns_with_the_keyboard_and_are_announced(self):
        self.tab_to_raster_zeigen()
        self.keys(Keys.RETURN)
        WebDriverWait(self.browser, 30).until(lambda b: self.status().startswith("Raster mit"))
        self.assertEqual(self.status(), "Raster mit Modul 4: 4 Spalten, 3 Zeilen, 9 Buchstaben. "
                         "„Schritt vor“ zeigt, in welcher Reihenfolge sie gelesen werden.")
        self.keys(Keys.TAB, Keys.TAB)
        self.assertEqual(self.focused(), "raster-next")
        expected = [("H", 1, 1), ("o", 2, 1), ("t", 3, 1), ("a", 1, 2), ("W", 2, 2), ("l", 1, 3),
                    ("e", 2, 3), ("l", 1, 4), ("l", 2, 4)]
        for step, (letter, row, column) in enumerate(expected, 1):
            self.keys(Keys.SPACE if step % 2 else Keys.RETURN)
            self.assertEqual(self.reading(), {
                "letter": letter, "row": row, "column": column, "current": "true",
                "marked": [column], "read": "HotaWlell"[:step], "readCells": step - 1})
            self.assertEqual(self.status(), f"Schritt {step} von 9: „{letter}“ in Spalte "
                             f"{column}, Zeile {row}.")
        self.keys(Keys.RETURN)
        self.assertEqual(self.status(), "Alle 9 Buchstaben sind gelesen.")
        self.assertEqual(self.reading()["read"], "HotaWlell")
        self.shift_tab()
        self.assertEqual(self.focused(), "raster-back")
        self.keys(Keys.RETURN, Keys.RETURN, Keys.RETURN)
        self.assertEqual(self.reading(), {
            "letter": "l", "row": 1, "column": 3, "current": "true", "marked": [3],
            "read": "HotaWl", "readCells": 5})
        self.keys(*[Keys.RETURN] * 6)
        self.assertEqual(self.reading(), {
            "letter": None, "row": None, "column": None, "current": None, "marked": [],
            "read": "", "readCells": 0})
        self.assertEqual(self.status(), "Noch ist kein Buchstabe gelesen.")
        self.keys(Keys.RETURN)
        self.assertEqual(self.status(), "Noch ist kein Buchstabe gelesen. „Schritt vor“ beginnt.")


class TallGridTest(StepTest):
    def test_the_table_holds_a_hundred_rows_at_a_time_around_the_step(self):
        # 250 rows of 3 letters: column 1 is a…a b…b c…c (100 each, 50 c),
        # column 2 the same in capitals, column 3 digits.
        text = "".join(f"{low}{low.upper()}1" for low in "a" * 100 + "b" * 100 + "c" * 50)
        self.show(text, "3")
        caption = lambda: self.browser.find_element(By.TAG_NAME, "caption").text
        self.assertEqual(caption(), "Raster mit Modul 3 (Zeilen 1 bis 100 von 250)")
        next_step = self.browser.find_element(By.ID, "raster-next")
        for _ in range(101):
            next_step.click()
        self.assertEqual(caption(), "Raster mit Modul 3 (Zeilen 101 bis 200 von 250)")
        self.assertEqual(self.reading(), {
            "letter": "b", "row": 1, "column": 1, "current": "true", "marked": [1],
            "read": text[0:303:3], "readCells": 0})
        for _ in range(150):
            next_step.click()
        self.assertEqual(caption(), "Raster mit Modul 3 (Zeilen 1 bis 100 von 250)")
        self.assertEqual(self.reading()["letter"], "A")
        self.assertEqual(self.reading()["readCells"], 100)
        self.browser.find_element(By.ID, "raster-back").click()
        self.assertEqual(caption(), "Raster mit Modul 3 (Zeilen 201 bis 250 von 250)")
        self.assertEqual(self.reading(), {
            "letter": "c", "row": 50, "column": 1, "current": "true", "marked": [1],
            "read": text[0::3], "readCells": 49})


class SameAsTheCommandTest(RasterCase):
    """The page draws the grid that quirvel-cli raster prints for the same text."""

    def test_page_draws_what_quirvel_cli_raster_prints(self):
        self.control("b_dekodieren").click()
        sample = self.value("memo_klar")
        for text in (sample, UMLAUTS):
            for modul in (3, 7):
                with self.subTest(text[:10], modul=modul):
                    printed = subprocess.run([Run.arguments[0], "raster", "-m", str(modul)], input=text.encode(),
                                             check=True, capture_output=True).stdout.decode()
                    numbers, *rows = [line.split() for line in printed.splitlines()]
                    grid = self.show(text, str(modul))
                    self.assertEqual([number for _, number in grid["head"]], numbers)
                    self.assertEqual(grid["rows"], ["".join(row) for row in rows])
                    self.assertEqual(grid["sequence"], read_out(["".join(row) for row in rows]))


if __name__ == "__main__":
    main(needs=["quirvel-cli of the Linux build"])
