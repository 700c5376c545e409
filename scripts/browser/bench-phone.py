#!/usr/bin/python3
"""The page's "Modul finden" on a mid-range phone: Chromium's mobile
emulation at 390 × 844 with its CPU throttled 4 × (Emulation.setCPUThrottlingRate),
against the same search unthrottled, on the same ciphertext file.

    bench-phone.py SITE FILE    (SITE: the folder with index.html)

The text goes into the window's Geheimtext. Each search is timed inside the
page with performance.now(), from the press of "Modul finden" to the rows;
the first, which fetches and compiles the finder, is left out, and throttled
and unthrottled searches take turns. While each throttled search runs, the
page's answers are measured three ways: the longest pause between the turns
of a timer that asks every 10 ms, the longest task the browser reports
(PerformanceObserver "longtask", 50 ms and more), and the longest round trip
of a call into the page from outside (WebDriver), as a tap would wait.
Prints the ratio of the median times with its lowest and highest over the
pairs, and the longest answer times against the goal of 0.25 s.

Chromium's throttling slows the page's own thread, where the page answers
a person, and leaves the finder's worker, a thread of its own, at full
speed (a try to throttle the worker through its own DevTools session
changed nothing): the ratio is what the slower page thread adds to a
search, while on a real phone the slower cores slow the finder itself
as well."""

import statistics
import sys
import time

from pagetest.engines import chromium
from pagetest.server import served
from selenium.webdriver.support.ui import WebDriverWait

RUNS = 9
THROTTLING = 4
SCREEN = (390, 844)
GOAL_SECONDS = 0.25

# Starts a search and what measures the page's answers meanwhile.
START = """
window.measured = {longestPause: 0, longestTask: 0, began: performance.now(), time: null};
let last = performance.now();
measured.timer = setInterval(() => {
  const now = performance.now();
  measured.longestPause = Math.max(measured.longestPause, now - last);
  last = now;
}, 10);
measured.tasks = new PerformanceObserver(list => {
  for (const task of list.getEntries()) {
    measured.longestTask = Math.max(measured.longestTask, task.duration);
  }
});
measured.tasks.observe({type: "longtask"});
const start = document.getElementById("finder-start");
new MutationObserver((changes, observer) => {
  if (start.disabled) return;
  observer.disconnect();
  measured.time = performance.now() - measured.began;
  clearInterval(measured.timer);
  measured.tasks.disconnect();
}).observe(start, {attributes: true});
start.click();
"""


def search(browser):
    """One search; answers its time and the page's longest pause, longest
    task and longest round trip meanwhile, all in milliseconds."""
    browser.execute_script(START)
    longest_call = 0.0
    while True:
        before = time.perf_counter()
        done = browser.execute_script("return measured.time !== null")
        longest_call = max(longest_call, time.perf_counter() - before)
        if done:
            break
    found = browser.execute_script(
        "return [measured.time, measured.longestPause, measured.longestTask,"
        " document.querySelector('#finder-table tbody tr')?.cells[0].textContent]")
    return {"time": found[0], "pause": found[1], "task": found[2], "call": longest_call * 1000,
            "best": found[3]}


def throttle(browser, rate):
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})


def main(site, file):
    text = open(file, encoding="utf-8").read()
    with served(site) as (base, _), chromium(phone=SCREEN) as browser:
        browser.get(base)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        browser.set_script_timeout(600)
        browser.execute_script(
            "document.querySelector('[data-name=\"memo_geheim\"]').value = arguments[0]", text)
        best = search(browser)["best"]
        throttled, unthrottled = [], []
        for _ in range(RUNS):
            unthrottled.append(search(browser))
            throttle(browser, THROTTLING)
            try:
                throttled.append(search(browser))
            finally:
                throttle(browser, 1)
        if any(run["best"] != best for run in throttled + unthrottled):
            sys.exit("the searches found different Moduls")
    ratios = [slow["time"] / quick["time"] for slow, quick in zip(throttled, unthrottled)]
    print(f"Best Modul {best} in every search; {len(text.encode()):,} bytes, "
          f"{SCREEN[0]} × {SCREEN[1]} CSS px, touch.\n")
    print("| Benchmark | Ratio (median) | Lowest–highest | Throttled (ms) | Unthrottled (ms) |")
    print("|---|---:|---:|---:|---:|")
    print(f"| Modul finden, CPU {THROTTLING} × slower against unthrottled | "
          f"{statistics.median(ratios):.2f} | {min(ratios):.2f}–{max(ratios):.2f} | "
          f"{statistics.median(r['time'] for r in throttled):.0f} | "
          f"{statistics.median(r['time'] for r in unthrottled):.0f} |")
    print()
    print(f"The page's answers during the throttled searches (longest over {RUNS}):\n")
    print("| Measure | Longest (ms) | Goal (ms) | |")
    print("|---|---:|---:|---|")
    goal = GOAL_SECONDS * 1000
    for name, key in (("pause between a 10 ms timer's turns", "pause"),
                      ("task on the page's thread (longtask)", "task"),
                      ("round trip of a call into the page", "call")):
        longest = max(run[key] for run in throttled)
        print(f"| {name} | {longest:.0f} | ≤ {goal:.0f} | "
              f"{'met' if longest <= goal else 'MISSED'} |")


if __name__ == "__main__":
    main(*sys.argv[1:3])
