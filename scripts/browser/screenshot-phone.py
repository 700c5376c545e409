#!/usr/bin/python3
"""Photographs the page in SITE as a phone shows it (390 × 844 CSS px, two
device pixels each) into PNG: a ciphertext shared to the page lands in
Geheimtext, "Modul finden" is tapped and its best row chosen, and the screen
is scrolled back to the window, whose Klartext now shows the text.

    screenshot-phone.py SITE PNG
"""

import sys
import time
import urllib.parse

from pagetest.engines import chromium
from pagetest.server import served
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

TEXT = ("Der Schatz liegt unter der alten Eiche am Waldrand, drei Schritte nach Norden.\n"
        "Die Dose ist mit Moos bedeckt. Viel Glück beim Suchen!")
MODUL = "7"
SCREEN = (390, 844)


def main(site, png):
    with served(site) as (base, _), chromium(phone=SCREEN) as browser:
        wait_for_window = WebDriverWait(browser, 20).until
        window_loaded = lambda b: b.execute_script("return document.activeElement.dataset.name")
        browser.get(base)
        wait_for_window(window_loaded)
        geheimtext = browser.execute_script("""
            const $ = name => document.querySelector(`[data-name="${name}"]`);
            $('memo_klar').value = arguments[0];
            $('Edit1').value = arguments[1];
            $('b_kodieren').click();
            return $('memo_geheim').value;""", TEXT, MODUL)
        browser.get(base + "?" + urllib.parse.urlencode({"text": geheimtext.rstrip("\n")}))
        wait_for_window(window_loaded)
        browser.find_element(By.ID, "finder-start").click()
        WebDriverWait(browser, 60).until(
            lambda b: b.execute_script("return !document.getElementById('finder-table').hidden"))
        browser.find_element(By.CSS_SELECTOR, "#finder-table tbody tr").click()
        browser.execute_script("document.activeElement.blur(); scrollTo(0, 0)")
        time.sleep(0.5)  # the fonts settle
        browser.save_screenshot(png)


if __name__ == "__main__":
    main(*sys.argv[1:3])
