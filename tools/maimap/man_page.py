#!/usr/bin/env python3
"""Writes the man page of maimap from its own help: 'maimap --help' and
'maimap help COMMAND' for each command it lists, so that the page and the
help never disagree.  Usage: man_page.py MAIMAP OUT"""
import subprocess
import sys


def help_text(maimap, *words):
    return subprocess.run([maimap, *words], check=True, capture_output=True, text=True).stdout


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\n".join(("\\&" + line) if line[:1] in (".", "'") else line for line in text.split("\n"))


def blocks(text):
    return [block for block in text.strip("\n").split("\n\n") if block.strip()]


def rows(block):
    """The '  NAME  description' rows of a commands: or options: block."""
    out = []
    for line in block.split("\n")[1:]:
        stripped = line.strip()
        if line.startswith("   ") and out:  # a description's next line
            out[-1][1] += " " + stripped
        elif "  " in stripped:
            name, text = stripped.split("  ", 1)
            out.append([name, text.strip()])
        else:
            out.append([stripped, ""])
    return out


def page_of(text, section_level):
    out = []
    described = not section_level
    for block in blocks(text):
        first = block.split("\n", 1)[0]
        if first.startswith("usage:"):
            lines = [line.strip().removeprefix("usage:").strip() for line in block.split("\n")]
            out += [".nf"] + [roff(line) for line in lines] + [".fi"]
        elif first in ("commands:", "options:"):
            title = "COMMANDS" if first == "commands:" else "OPTIONS"
            out.append((".SH " if section_level else ".PP\n.B ") + title)
            for name, description in rows(block):
                out += [".TP", "\\fB" + roff(name) + "\\fR", roff(description)]
        elif not described:
            out += [".SH DESCRIPTION", roff(block)]
            described = True
        elif any(line.startswith(" ") for line in block.split("\n")):
            out += [".PP", ".nf", roff(block), ".fi"]
        else:
            out += [".PP", roff(block)]
    return out


EXAMPLES = [
    ("maimap map Helvetica \"Zapf Chancery\"", "what stands in for two fonts, as a table"),
    ("pdffonts report.pdf | tail \\-n +3 | awk \'{print $1}\' | maimap map \\-\\-from \\- \\-\\-json",
     "the fonts a PDF names, mapped, as JSON"),
    ("maimap map \\-\\-explain \"Times Roman\"", "how the substitute was chosen, digit by digit"),
    ("maimap panose Helvetica Wingdings", "PANOSE numbers and where they come from"),
    ("maimap exceptions add Helvetica \"Liberation Sans\"", "always use Liberation Sans for Helvetica"),
    ("maimap prefs set tolerance=40", "accept nearer PANOSE matches only"),
]

ENVIRONMENT = [
    ("XDG_CONFIG_HOME", "the folder of the settings file, \\fI$XDG_CONFIG_HOME/maimap/vomr10.bin\\fR "
     "(default \\fI~/.config\\fR)"),
    ("XDG_CACHE_HOME", "the folder of the face cache, \\fI$XDG_CACHE_HOME/maimap/faces.cache\\fR "
     "(default \\fI~/.cache\\fR)"),
    ("XDG_DATA_HOME", "the folder of the user's font database, \\fI$XDG_DATA_HOME/maimap/fonts.dat\\fR "
     "(default \\fI~/.local/share\\fR)"),
    ("FONTCONFIG_FILE", "the font configuration that decides which fonts are installed, as for every "
     "program that uses fontconfig"),
    ("HOME", "used when the XDG variables are unset or not absolute"),
]

FILES = [
    ("~/.config/maimap/vomr10.bin", "the settings file: preferences, matching exceptions and alternate "
     "spellings; \\fIvomr10.bin.lock\\fR beside it serialises changes"),
    ("~/.cache/maimap/faces.cache", "the installed faces and their numbers, checked against the font "
     "files at every run; safe to delete"),
    ("~/.local/share/maimap/fonts.dat", "the user's font database, made with \\fBmaimap db build\\fR; "
     "looked up before the shipped one"),
    ("/usr/share/maimap/fonts.dat, fonts.tsv", "the shipped font database and the table of its rows' sources"),
]


def tail_sections():
    out = [".SH EXAMPLES"]
    for command, what in EXAMPLES:
        out += [".TP", "\\fB" + command + "\\fR", what]
    out.append(".SH ENVIRONMENT")
    for name, what in ENVIRONMENT:
        out += [".TP", "\\fB" + name + "\\fR", what]
    out.append(".SH FILES")
    for name, what in FILES:
        out += [".TP", "\\fI" + name + "\\fR", what]
    out += [
        ".SH EXIT STATUS",
        ".TP", "0", "success",
        ".TP", "1", "failure (a message on standard error says which)",
        ".TP", "2", "usage error",
        ".SH SEE ALSO",
        "\\fBfc\\-match\\fR(1), \\fBfonts\\-conf\\fR(5), \\fBpdffonts\\fR(1)",
    ]
    return out


def main():
    maimap, out_path = sys.argv[1], sys.argv[2]
    main_help = help_text(maimap, "--help")
    version = help_text(maimap, "--version").split("\n")[0].split()[-1]
    description = blocks(main_help)[1]
    commands = [name for name, _ in rows(next(b for b in blocks(main_help) if b.startswith("commands:")))]
    page = [
        '.TH MAIMAP 1 "" "MAIHQ7 %s" "User Commands"' % version,
        ".nh",
        ".ad l",
        ".SH NAME",
        "maimap \\- " + roff(description[0].lower() + description[1:].rstrip(".")),
        ".SH SYNOPSIS",
    ]
    page += page_of(main_help, True)
    page.append(".SH COMMAND DETAILS")
    for command in commands:
        page += [".SS " + command] + page_of(help_text(maimap, "help", command), False)
    page += tail_sections()
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n".join(page) + "\n")


main()
