#!/usr/bin/python3
"""The page's "Raster" on the largest grid it shows, 1000 columns and 10000
rows, against quirvel-cli raster on the same text.

    bench-raster.py SITE QUIRVEL_CLI    (SITE: the folder with index.html)

The ten million letters go into the window's Klartext, the Modul 1000 into
its field. In the page the time runs from the press of "Raster zeigen" to the
first frame drawn after the table is set (the module fetched and compiled
by an earlier press), then for one "Schritt vor"; the command is timed with
its process, reading the text and writing the grid. Prints the times and the
ratio of the medians."""

import statistics
import subprocess
import sys
import tempfile
import time

from pagetest.engines import chromium
from pagetest.server import served
from selenium.webdriver.support.ui import WebDriverWait

RUNS = 3
COLUMNS, ROWS = 1000, 10000

# A press, timed up to the frame that shows its outcome; answers milliseconds
# and the status line.
PRESS = """
const [id, done] = arguments;
const status = document.getElementById("raster-status");
const began = performance.now();
new MutationObserver((changes, observer) => {
  if (status.textContent.endsWith("…")) return;
  observer.disconnect();
  requestAnimationFrame(() => setTimeout(() => done([performance.now() - began,
                                                      status.textContent])));
}).observe(status, {childList: true, characterData: true, subtree: true});
document.getElementById(id).click();
"""


def press(browser, id):
    milliseconds, line = browser.execute_async_script(PRESS, id)
    return milliseconds / 1000, line


def main(site, cli):
    text = ("Quirvel" * (COLUMNS * ROWS // 7 + 1))[:COLUMNS * ROWS]
    with served(site) as (base, _), chromium() as browser:
        browser.set_script_timeout(600)
        browser.get(base)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        browser.execute_script("""
            const $ = name => document.querySelector(`[data-name="${name}"]`);
            $('memo_klar').value = 'Hallo';
            document.getElementById('raster-show').click();""")
        WebDriverWait(browser, 60).until(lambda b: b.execute_script(
            "return document.getElementById('raster-status').textContent.startsWith('Raster')"))
        browser.execute_script("""
            document.querySelector('[data-name="memo_klar"]').value = arguments[0];
            document.querySelector('[data-name="Edit1"]').value = arguments[1];""",
                               text, str(COLUMNS))
        pages, steps = [], []
        for _ in range(RUNS):
            seconds, line = press(browser, "raster-show")
            if not line.startswith("Raster mit Modul"):
                sys.exit(f"the page answered: {line}")
            pages.append(seconds)
            steps.append(press(browser, "raster-next")[0])
    commands = []
    with tempfile.NamedTemporaryFile(suffix=".txt") as file:
        file.write(text.encode())
        file.flush()
        for _ in range(RUNS):
            began = time.perf_counter()
            subprocess.run([cli, "raster", "-m", str(COLUMNS), file.name], check=True,
                           stdout=subprocess.DEVNULL)
            commands.append(time.perf_counter() - began)
    page, step, command = map(statistics.median, (pages, steps, commands))
    print(f"{COLUMNS} x {ROWS} grid: the page {page:.2f} s (runs {', '.join(f'{s:.2f}' for s in pages)}),"
          f" one step {step * 1000:.0f} ms; quirvel-cli raster {command:.2f} s; "
          f"page / command {page / command:.1f}")


if __name__ == "__main__":
    main(*sys.argv[1:3])
