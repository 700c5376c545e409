#!/usr/bin/python3
"""Runs a test program of the WebAssembly build in its page under headless
Chromium: prints what the program printed and exits with its status.

    run-test-page.py PROGRAM.js [ARGUMENT...]

The page is PROGRAM.html beside it (cmake/browser/test.html.in): it hands
the arguments to the program, collects its output in window.testRun and
sets its status when the program ends."""

import pathlib
import sys
import time
import urllib.parse

from chromium import chromium, served

TIMEOUT_SECONDS = 540


def main():
    page = pathlib.Path(sys.argv[1]).resolve().with_suffix(".html")
    query = urllib.parse.urlencode([("arg", argument) for argument in sys.argv[2:]])
    with served(page.parent) as (base, _), chromium() as browser:
        browser.get(f"{base}{page.name}?{query}")
        printed = 0
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while True:
            run = browser.execute_script("return window.testRun")
            for line in run["output"][printed:]:
                print(line, flush=True)
            printed = len(run["output"])
            if run["status"] is not None:
                return int(run["status"])
            if time.monotonic() > deadline:
                print(f"{page.name}: no result after {TIMEOUT_SECONDS} s", flush=True)
                return 1
            time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())
