#!/usr/bin/env python3
"""A warm 'maimap map' answers from the kept image of the system's fonts
exactly as a run without any cache does, asks fontconfig nothing when it has
nothing new to ask (the image is left as it is), and notices a change of the
configuration file, of a font folder and of a font file.

The system's fonts are a private fontconfig configuration over a folder of a
few fonts copied from fonts-dejavu-core and fonts-liberation.

usage: maimap_kept_fonts_test.py MAIMAP WORKDIR
"""
import os
import shutil
import subprocess
import sys

SOURCES = {
    "DejaVuSans.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "DejaVuSerif.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "LiberationMono-Regular.ttf": "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
}
NAMES = ["Helvetica", "DejaVu Serif", "Courier New", "Quux Grotesk", "Liberation Serif", "Symbol"]
RULE = ('  <alias binding="strong"><family>Quux Grotesk</family>'
        '<accept><family>DejaVu Serif</family></accept></alias>\n')
SKIPPED = 77


class Machine:
    def __init__(self, maimap, work):
        self.maimap = maimap
        shutil.rmtree(work, ignore_errors=True)
        self.fonts = os.path.join(work, "fonts")
        os.makedirs(self.fonts)
        for name in ("DejaVuSans.ttf", "LiberationMono-Regular.ttf"):
            shutil.copy(SOURCES[name], os.path.join(self.fonts, name))
        self.config = os.path.join(work, "fonts.conf")
        self.rules = ""
        self.write_config()
        self.image = os.path.join(work, "cache", "maimap", "screen-fonts.cache")
        self.env = dict(os.environ, FONTCONFIG_FILE=self.config, XDG_CACHE_HOME=os.path.join(work, "cache"),
                        XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
                        HOME=work)
        self.env.pop("FONTCONFIG_PATH", None)
        self.settings = os.path.join(work, "settings.bin")

    def write_config(self):
        with open(self.config, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                    '  <dir>%s</dir>\n  <cachedir>%s</cachedir>\n%s'
                    '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n'
                    % (self.fonts, self.fonts + "-fccache", self.rules))

    def map(self, *options):
        out = subprocess.run([self.maimap, "--settings", self.settings, "map", "--json", *options, *NAMES],
                             capture_output=True, env=self.env)
        if out.returncode != 0:
            sys.exit("maimap failed: " + out.stderr.decode())
        return out.stdout

    def image_identity(self):
        st = os.stat(self.image)
        return (st.st_ino, st.st_mtime_ns)


def check(failures, what, condition):
    if not condition:
        failures.append(what)


def add_font(m):
    shutil.copy(SOURCES["DejaVuSerif.ttf"], os.path.join(m.fonts, "DejaVuSerif.ttf"))


def add_rule(m):
    m.rules = RULE
    m.write_config()


def replace_font(m):
    # Same name, other font: a file changed in place, its folder untouched.
    with open(SOURCES["DejaVuSerif.ttf"], "rb") as source, \
            open(os.path.join(m.fonts, "LiberationMono-Regular.ttf"), "r+b") as target:
        target.truncate(0)
        target.write(source.read())


def remove_font(m):
    os.remove(os.path.join(m.fonts, "DejaVuSans.ttf"))


CHANGES = [("a font added to a font folder", add_font), ("a rule added to the configuration file", add_rule),
           ("a font file rewritten in place", replace_font), ("a font removed from a font folder", remove_font)]


def main():
    maimap, work = sys.argv[1], sys.argv[2]
    if not all(os.path.isfile(p) for p in SOURCES.values()):
        print("skipped: fonts-dejavu-core or fonts-liberation is not installed")
        return SKIPPED
    m = Machine(maimap, work)
    failures = []
    uncached = m.map("--no-cache")
    check(failures, "no image is kept by a run without the cache", not os.path.exists(m.image))
    check(failures, "the first cached run answers as the uncached one", m.map() == uncached)
    kept = m.image_identity()
    check(failures, "a warm run answers as the uncached one", m.map() == uncached)
    check(failures, "a warm run asking nothing new leaves the image as it is", m.image_identity() == kept)
    for what, change in CHANGES:
        before = m.map()
        change(m)
        fresh = m.map("--no-cache")
        check(failures, what + ": the answers change", fresh != before)
        check(failures, what + ": the warm run answers as the uncached one", m.map() == fresh)
        check(failures, what + ": and so does the next one", m.map() == fresh)
    # A damaged image is no image: the run answers and writes a whole one.
    with open(m.image, "r+b") as f:
        f.seek(40)
        f.write(b"\xff\xff\xff\xff")
    check(failures, "a damaged image is ignored", m.map() == m.map("--no-cache"))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
