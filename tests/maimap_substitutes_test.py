#!/usr/bin/env python3
"""Scores the substitutes 'maimap map' picks against those of fc-match.

The fonts are those of Debian's common free font packages, gathered into one
folder; maimap maps onto that folder (--fonts-dir), and fc-match runs with the
system's font rules over the same folder alone.  Each name of
fixtures/substitutes/names.tsv says which substitutes a typographer accepts;
the test fails when maimap accepts fewer than fc-match, or has more than half
as many unacceptable substitutes.

usage: maimap_substitutes_test.py MAIMAP WORKDIR [--table FILE.tsv] [--report]
Exit code 77 (skipped) when a font package is not installed.
"""
import json
import os
import shutil
import subprocess
import sys

PACKAGES = ["fonts-liberation", "fonts-dejavu-core", "fonts-urw-base35", "fonts-crosextra-carlito",
            "fonts-crosextra-caladea", "fonts-noto-core"]
FONT_SUFFIXES = (".ttf", ".otf", ".t1", ".pfb", ".pfa")
HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures", "substitutes")
SKIPPED = 77


def read_rows(name):
    with open(os.path.join(FIXTURES, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


def package_files(package):
    listed = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True)
    if listed.returncode != 0:
        return None
    return [p for p in listed.stdout.split("\n") if p.endswith(FONT_SUFFIXES) and os.path.isfile(p)]


def fonts_folder(work):
    folder = os.path.join(work, "fonts")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for package in PACKAGES:
        files = package_files(package)
        if not files:
            print("skipped: %s is not installed" % package)
            sys.exit(SKIPPED)
        for path in files:
            link = os.path.join(folder, os.path.basename(path))
            if not os.path.exists(link):
                os.symlink(path, link)
    return folder


def fc_match_config(work, folder):
    config = os.path.join(work, "fonts.conf")
    with open(config, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                '  <dir>%s</dir>\n  <cachedir>%s</cachedir>\n'
                '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n'
                % (folder, os.path.join(work, "fc-cache")))
    return config


def maimap_answers(maimap, work, folder, names):
    listing = os.path.join(work, "names.txt")
    with open(listing, "w", encoding="utf-8") as f:
        f.write("\n".join(names) + "\n")
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"), XDG_CONFIG_HOME=os.path.join(work, "config"))
    out = subprocess.run([maimap, "--settings", os.path.join(work, "settings.bin"), "map", "--json",
                          "--fonts-dir", folder, "--from", listing], capture_output=True, text=True, env=env)
    if out.returncode != 0:
        sys.exit("maimap failed: " + out.stderr)
    # In the order asked (a name file's reader trims the names it reads).
    return [(r["substitute"] or "", r.get("weight") or 400, bool(r.get("italic")))
            for r in json.loads(out.stdout)["results"]]


def fc_match_answer(config, name):
    # As a person types it: fc-match reads "Family-Style" as the family.
    env = dict(os.environ, FONTCONFIG_FILE=config)
    out = subprocess.run(["fc-match", "-f", "%{family[0]}\t%{weight}\t%{slant}", name], capture_output=True,
                         text=True, env=env)
    family, weight, slant = (out.stdout.split("\t") + ["", "80", "0"])[:3]
    # fontconfig's weights: 80 regular, 200 bold; slants above 0 lean.
    fc_weight = int(float(weight or 80))
    return family, 700 if fc_weight >= 180 else 400, int(float(slant or 0)) > 0


def face_matches(wanted, cls, weight, italic):
    # Symbol and dingbat fonts have one face; scripts lean by nature, so
    # only their weight counts.
    if cls in ("symbol", "dingbat"):
        return True
    leaning = ("i" in wanted) == italic or cls == "script"
    return ("b" in wanted) == (weight >= 600) and leaning


def acceptable(row, classes, installed, answer):
    name, cls, face, designs = (row + [""] * 4)[:4]
    family, weight, italic = answer
    if not face_matches(face, cls, weight, italic):
        return False
    same = [d for d in designs.split(",") if d and d in installed]
    if same:
        return family in same
    return classes.get(family) == cls


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    maimap, work = sys.argv[1], sys.argv[2]
    report = "--report" in sys.argv
    table = sys.argv[sys.argv.index("--table") + 1] if "--table" in sys.argv[:-1] else "names.tsv"
    os.makedirs(work, exist_ok=True)
    if shutil.which("fc-match") is None:
        print("skipped: fc-match is not installed")
        return SKIPPED
    folder = fonts_folder(work)
    config = fc_match_config(work, folder)
    classes = {row[0]: row[1] for row in read_rows("classes.tsv")}
    rows = list(read_rows(table))
    installed = set(classes)
    names = [row[0] for row in rows]
    ours = maimap_answers(maimap, work, folder, names)
    score = {"maimap": 0, "fc-match": 0}
    lines = []
    for row, answer in zip(rows, ours):
        theirs = fc_match_answer(config, row[0])
        good_ours = acceptable(row, classes, installed, answer)
        good_theirs = acceptable(row, classes, installed, theirs)
        score["maimap"] += good_ours
        score["fc-match"] += good_theirs
        mark = lambda good: "ok " if good else "BAD"
        lines.append("%-30s %s %-26s %s %s" % (row[0], mark(good_ours), answer[0], mark(good_theirs), theirs[0]))
    total = len(rows)
    bad_ours, bad_theirs = total - score["maimap"], total - score["fc-match"]
    if report or bad_ours * 2 > bad_theirs or score["maimap"] <= score["fc-match"]:
        print("\n".join(lines))
    print("acceptable: maimap %d of %d, fc-match %d of %d" % (score["maimap"], total, score["fc-match"], total))
    if score["maimap"] <= score["fc-match"]:
        print("FAIL: maimap does not score above fc-match")
        return 1
    if bad_ours * 2 > bad_theirs:
        print("FAIL: maimap has more than half as many unacceptable substitutes as fc-match")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
