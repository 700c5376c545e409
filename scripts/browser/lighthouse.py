#!/usr/bin/python3
"""Lighthouse's accessibility score of the page of the web build, in its
phone and its desktop profile: the lighthouse of node_modules/ (pinned in
package.json) drives Debian's Chromium on the page served from 127.0.0.1,
and downloads nothing. A measurement, not a test: it prints each score and
the audits that failed.

    scripts/browser/lighthouse.py [BUILD_FOLDER]    (default build/web)
"""

import json
import pathlib
import subprocess
import sys
import tempfile

from pagetest.engines import CHROMIUM, CHROMIUM_FLAGS as FLAGS
from pagetest.server import served

ROOT = pathlib.Path(__file__).resolve().parents[2]
LIGHTHOUSE = ROOT / "node_modules" / ".bin" / "lighthouse"
PROFILES = {"phone": [], "desktop": ["--preset=desktop"]}


def audit(address, profile_flags, report):
    chrome_flags = " ".join(flag for flag in FLAGS if not flag.startswith("--window-size"))
    subprocess.run([str(LIGHTHOUSE), address, "--only-categories=accessibility", "--quiet",
                    "--output=json", f"--output-path={report}", f"--chrome-flags={chrome_flags}",
                    *profile_flags],
                   check=True, env={"CHROME_PATH": CHROMIUM, "PATH": "/usr/bin:/bin"})
    result = json.loads(pathlib.Path(report).read_text(encoding="utf-8"))
    category = result["categories"]["accessibility"]
    failed = [reference["id"] for reference in category["auditRefs"]
              if result["audits"][reference["id"]]["score"] == 0]
    return round(category["score"] * 100), failed


def main(site):
    with served(site) as (address, _), tempfile.TemporaryDirectory() as folder:
        for name, flags in PROFILES.items():
            score, failed = audit(address, flags, pathlib.Path(folder) / f"{name}.json")
            print(f"{name}: accessibility {score}" + (f", failed: {', '.join(failed)}" if failed else ""))


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "web").resolve())
