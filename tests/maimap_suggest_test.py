#!/usr/bin/env python3
"""'maimap map --suggest': a name answered only by its class names the packages
that carry its design, and a suggested package's font copied into the fonts
folder makes the next run answer with it.

usage: maimap_suggest_test.py MAIMAP WORKDIR
Exit code 77 (skipped) when a font package it copies from is not installed.
"""
import json
import os
import shutil
import subprocess
import sys

SKIPPED = 77
# name, suggested package, the family it installs, a font file of that package
CASES = [
    ("Cambria-Bold", "fonts-crosextra-caladea", "Caladea", "/usr/share/fonts/truetype/crosextra/Caladea-Bold.ttf"),
    ("CMR10", "fonts-lmodern", "Latin Modern Roman",
     "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-regular.otf"),
]
BASE = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"


def run(maimap, work, folder, name):
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"), XDG_CONFIG_HOME=os.path.join(work, "config"))
    out = subprocess.run([maimap, "--settings", os.path.join(work, "settings.bin"), "map", "--json", "--suggest",
                          "--fonts-dir", folder, name], capture_output=True, text=True, env=env)
    if out.returncode != 0:
        sys.exit("maimap failed: " + out.stderr)
    return json.loads(out.stdout)["results"][0]


def main():
    maimap, work = sys.argv[1], sys.argv[2]
    for path in [BASE] + [c[3] for c in CASES]:
        if not os.path.isfile(path):
            print("skipped: %s is not installed" % path)
            return SKIPPED
    failures = []
    for name, package, family, font in CASES:
        folder = os.path.join(work, "fonts-" + package)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copy(BASE, folder)
        before = run(maimap, work, folder, name)
        offered = [(s["package"], s["family"]) for s in before.get("suggestions", [])]
        if (package, family) not in offered:
            failures.append("%s: %s not suggested (got %s, by %s)" % (name, package, offered, before["method"]))
        if not all(s["version"] for s in before.get("suggestions", [])):
            failures.append("%s: a suggestion without its package's version" % name)
        shutil.copy(font, folder)
        after = run(maimap, work, folder, name)
        if after["substitute"] != family:
            failures.append("%s: with %s's font, %s stands in" % (name, package, after["substitute"]))
        if after.get("suggestions"):
            failures.append("%s: still suggests %s once answered" % (name, after["suggestions"]))
    for f in failures:
        print(f)
    print("%d passed, %d failed" % (len(CASES) * 2 - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
