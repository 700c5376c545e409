#!/usr/bin/python3
"""The page's "Modul finden" on a ciphertext file against quirvel-cli knacken
on the same file.

    bench-finder.py SITE QUIRVEL_CLI FILE    (SITE: the folder with index.html)

The text goes into the window's Geheimtext; a search in the page is timed
inside it with performance.now(), from the press of "Modul finden" to the
rows, and the command with its process, reading the file and writing its
lines. The first search, which fetches and compiles the finder, is shown
apart; after it page and command take turns. Prints the ratio of the
medians, its lowest and highest over the pairs, and the median times."""

import statistics
import subprocess
import sys
import time

from pagetest.engines import chromium
from pagetest.server import served
from selenium.webdriver.support.ui import WebDriverWait

RUNS = 9
GOAL = 3.0

# One search from the press to the rows; answers its time in milliseconds
# and the best Modul.
SEARCH = """
const done = arguments[arguments.length - 1];
const start = document.getElementById("finder-start");
const began = performance.now();
new MutationObserver((changes, observer) => {
  if (start.disabled) return;
  observer.disconnect();
  const best = document.querySelector("#finder-table tbody tr");
  done([performance.now() - began, best ? best.cells[0].textContent : null]);
}).observe(start, {attributes: true});
start.click();
"""


def command_search(cli, file):
    began = time.perf_counter()
    listing = subprocess.run([cli, "knacken", file], check=True, capture_output=True).stdout
    return (time.perf_counter() - began) * 1000, listing.split(b"\t", 1)[0].decode()


def main(site, cli, file):
    text = open(file, encoding="utf-8").read()
    with served(site) as (base, _), chromium() as browser:
        browser.get(base)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        browser.set_script_timeout(600)
        browser.execute_script(
            "document.querySelector('[data-name=\"memo_geheim\"]').value = arguments[0]", text)
        first, best = browser.execute_async_script(SEARCH)
        pages, commands = [], []
        for _ in range(RUNS):
            page, page_best = browser.execute_async_script(SEARCH)
            command, command_best = command_search(cli, file)
            if not page_best == command_best == best:
                sys.exit(f"page and command differ: {page_best}, {command_best}, {best}")
            pages.append(page)
            commands.append(command)
    ratios = [page / command for page, command in zip(pages, commands)]
    ratio = statistics.median(ratios)
    command = statistics.median(commands)
    verdict = "met" if ratio <= GOAL else "MISSED"
    print(f"Best Modul {best} in both.\n")
    print("| Benchmark | Ratio (median) | Lowest–highest | Page (ms) | quirvel-cli (ms) | Goal | |")
    print("|---|---:|---:|---:|---:|---:|---|")
    print(f"| first search, finder fetched and compiled | {first / command:.2f} | | {first:.0f} | "
          f"{command:.0f} | | |")
    print(f"| later searches | {ratio:.2f} | {min(ratios):.2f}–{max(ratios):.2f} | "
          f"{statistics.median(pages):.0f} | {command:.0f} | ≤ {GOAL} | {verdict} |")


if __name__ == "__main__":
    main(*sys.argv[1:4])
