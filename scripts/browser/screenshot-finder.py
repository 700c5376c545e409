#!/usr/bin/python3
"""Photographs the page in SITE with the section "Modul finden" at work into
PNG: a German text enciphered by the window, its candidates found, the best
one chosen, so that Klartext shows the text again.

    screenshot-finder.py SITE PNG
"""

import sys
import time

from pagetest.engines import chromium
from pagetest.server import served
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

TEXT = ("Am Samstagmorgen war der Markt schon früh voller Menschen. Zwischen den Ständen roch es "
        "nach frischem Brot, nach Kaffee und nach den ersten Erdbeeren des Jahres.\n"
        "Eine alte Frau verkaufte Honig aus ihrem eigenen Garten und erzählte jedem Kunden, wie "
        "viele Bienenvölker sie noch hält. Die Kinder standen vor dem Karussell und warteten "
        "ungeduldig, bis ihre Eltern endlich Münzen herausrückten.")
MODUL = "17"


def main(site, png):
    with served(site) as (base, _), chromium() as browser:
        browser.get(base)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        browser.execute_script("""
            const $ = name => document.querySelector(`[data-name="${name}"]`);
            $('memo_klar').value = arguments[0];
            $('Edit1').value = arguments[1];
            $('b_kodieren').click();
            $('memo_klar').value = '';
            $('Edit1').value = '3';""", TEXT, MODUL)
        browser.find_element(By.ID, "finder-start").click()
        WebDriverWait(browser, 60).until(
            lambda b: b.execute_script("return !document.getElementById('finder-table').hidden"))
        browser.find_element(By.CSS_SELECTOR, "#finder-table tbody tr").click()
        width, height = browser.execute_script(
            "const r = document.querySelector('.widgets-form').getBoundingClientRect();"
            "return [Math.ceil(r.right + r.left), document.documentElement.scrollHeight]")
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": max(width, 680), "height": height, "deviceScaleFactor": 1, "mobile": False})
        time.sleep(0.5)  # the fonts settle
        browser.save_screenshot(png)


if __name__ == "__main__":
    main(*sys.argv[1:3])
