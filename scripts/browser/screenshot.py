#!/usr/bin/python3
"""Photographs the page in SITE (index.html and its files) into PNG.

    screenshot.py SITE PNG
"""

import sys
import time

from pagetest.engines import chromium
from pagetest.server import served
from selenium.webdriver.support.ui import WebDriverWait


def main(site, png):
    with served(site) as (base, _), chromium() as browser:
        browser.get(base)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        # The picture is the page's own size: the form, its margin, the text above.
        width, height = browser.execute_script(
            "const r = document.querySelector('.widgets-form').getBoundingClientRect();"
            "return [Math.ceil(r.right + r.left), Math.ceil(r.bottom + r.left)]")
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": max(width, 680), "height": height, "deviceScaleFactor": 1, "mobile": False})
        time.sleep(0.5)  # the caret and the fonts settle
        browser.save_screenshot(png)


if __name__ == "__main__":
    main(*sys.argv[1:3])
