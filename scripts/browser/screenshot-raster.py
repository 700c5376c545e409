#!/usr/bin/python3
"""Photographs the section "Raster" of the page in SITE into PNG: the window's
sample decoded into Klartext, its grid with Modul 7, and the reading order
stepped to the third column.

    screenshot-raster.py SITE PNG
"""

import sys
import time

from pagetest.engines import chromium
from pagetest.server import served
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

MODUL = "7"
STEPS = 27


def main(site, png):
    with served(site) as (base, _), chromium() as browser:
        browser.get(base)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        browser.execute_script("""
            const $ = name => document.querySelector(`[data-name="${name}"]`);
            $('b_dekodieren').click();
            $('Edit1').value = arguments[0];""", MODUL)
        browser.find_element(By.ID, "raster-show").click()
        WebDriverWait(browser, 60).until(
            lambda b: b.execute_script("return !document.getElementById('raster-shown').hidden"))
        for _ in range(STEPS):
            browser.find_element(By.ID, "raster-next").click()
        section = browser.execute_script(
            "const r = document.getElementById('raster').getBoundingClientRect();"
            "return [Math.ceil(r.top + scrollY), Math.ceil(r.height)]")
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 680, "height": section[1] + 48, "deviceScaleFactor": 1, "mobile": False})
        browser.execute_script("scrollTo(0, arguments[0] - 24)", section[0])
        time.sleep(0.5)  # the fonts settle
        browser.save_screenshot(png)


if __name__ == "__main__":
    main(*sys.argv[1:3])
