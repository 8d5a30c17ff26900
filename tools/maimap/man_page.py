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


def main():
    maimap, out_path = sys.argv[1], sys.argv[2]
    main_help = help_text(maimap, "--help")
    version = help_text(maimap, "--version").split()[-1]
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
    page += [
        ".SH FILES",
        ".TP",
        "\\fI$XDG_CONFIG_HOME/maimap/vomr10.bin\\fR, by default \\fI~/.config/maimap/vomr10.bin\\fR",
        "the settings file; \\fIvomr10.bin.lock\\fR beside it serialises changes",
        ".SH EXIT STATUS",
        "0 success, 1 failure, 2 usage error.",
    ]
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n".join(page) + "\n")


main()
