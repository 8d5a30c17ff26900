"""The maihq7 module over libmaihq7.so: the same answers as maimap and a C
host, the tables and preferences shared with maimap through the settings
file, and the library's failures as exceptions."""
import json
import os
import re
import subprocess
import sys

import pytest

import maihq7
from conftest import tool

HERE = os.path.dirname(os.path.abspath(__file__))
NAMES_TABLE = os.path.join(HERE, "..", "fixtures", "substitutes", "names.tsv")


def table_names():
    with open(NAMES_TABLE, encoding="utf-8") as f:
        return [line.split("\t")[0] for line in f if line.strip() and not line.startswith("#")]


def maimap(settings, *args):
    out = subprocess.run([tool("MAIMAP"), "--settings", settings, *args], capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    return out.stdout


def maimap_answers(settings, fonts_dir, names):
    document = json.loads(maimap(settings, "map", "--json", "--fonts-dir", fonts_dir, "--", *names))
    return [(r["requested"], r["substitute"] or "", r["style"] or "", r["method"],
             "-" if r["distance"] is None else str(r["distance"])) for r in document["results"]]


def host_answers(settings, fonts_dir, names):
    out = subprocess.run([tool("MAIHQ7_MAP_NAMES"), settings, fonts_dir, *names], capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    return [tuple(line.split("\t")) for line in out.stdout.splitlines()]


def module_answers(settings, fonts_dir, names):
    return [(r.requested, r.family, r.style, r.method, "-" if r.distance is None else str(r.distance))
            for r in maihq7.substitute(names, fonts_dir=fonts_dir, settings=settings)]


def test_maimap_the_c_host_and_the_module_give_the_same_answers(fonts_dir, settings):
    names = table_names() + ["Arial", "DejaVu Sans", "Nothing Like It", "Wingdings"]
    ours = maimap_answers(settings, fonts_dir, names)
    assert len(ours) == len(names)
    assert host_answers(settings, fonts_dir, names) == ours
    assert module_answers(settings, fonts_dir, names) == ours
    # Every way of choosing shows up at least once, so the comparison covers them.
    methods = {a[3] for a in ours}
    assert {"available", "metric-clone", "panose", "class"} <= methods
    assert methods & {"default-font", "system-default"}


def test_a_result_carries_its_face_numbers_and_explanation(fonts_dir):
    bold, = maihq7.substitute(["Arial Bold"], fonts_dir=fonts_dir, explain=True)
    assert (bold.family, bold.style, bold.method) == ("Liberation Sans", "Bold", "metric-clone")
    assert bold.weight == 700 and bold.italic is False
    assert bold.file.endswith("LiberationSans-Bold.ttf") and bold.face_index == 0
    assert bold.in_available and len(bold.requested_panose) == 10
    assert bold.explanation[0].startswith("asked as   Arial")
    plain, = maihq7.substitute(["Arial Bold"], fonts_dir=fonts_dir)
    assert plain.explanation == [] and plain.nearest == []


def test_a_panose_result_explains_its_distance(fonts_dir):
    result, = maihq7.substitute(["Optima"], fonts_dir=fonts_dir, tolerance=100, explain=True)
    assert result.method == "panose" and result.distance is not None
    assert result.method_text == "PANOSE, distance %d" % result.distance
    assert sum(p.penalty or 0 for p in result.penalties) == result.distance
    assert result.nearest and result.nearest[0].distance <= result.distance


def test_tables_and_preferences_are_shared_with_maimap(fonts_dir, settings):
    with maihq7.Session(settings, fonts_dir) as session:
        session.exceptions.add("Corporate Sans", "DejaVu Serif")
        session.exceptions.add("Old Face", kind="default-font")
        session.spellings.add("Mac Name", "Windows Name")
        session.preferences.tolerance = 42
        session.save()
    assert re.search(r"Corporate Sans +DejaVu Serif", maimap(settings, "exceptions", "list"))
    assert re.search(r"Old Face +default font", maimap(settings, "exceptions", "list"))
    assert re.search(r"Mac Name +Windows Name", maimap(settings, "spellings", "list"))
    assert re.search(r"tolerance +42", maimap(settings, "prefs"))
    mapped, = maihq7.substitute(["Corporate Sans"], fonts_dir=fonts_dir, settings=settings)
    assert (mapped.family, mapped.method) == ("DejaVu Serif", "exception")

    maimap(settings, "exceptions", "remove", "corporate sans")
    with maihq7.Session(settings) as session:
        assert session.exceptions.find("Corporate Sans") is None
        assert session.exceptions.find("OLD FACE").kind == "default-font"
        session.spellings.change("mac name", "Other Name")
        assert session.spellings.find("Mac Name").windows == "Other Name"
        assert session.preferences.tolerance == 42


@pytest.mark.parametrize("call, code, message", [
    (lambda fonts, tmp: maihq7.substitute(["Arial"], fonts_dir=str(tmp / "none")), 4, "not a folder: "),
    (lambda fonts, tmp: maihq7.substitute(["Arial"], fonts_dir=str(tmp / "empty")), 3,
     "the fonts folder holds no fonts: "),
    (lambda fonts, tmp: maihq7.substitute(["Arial"], fonts_dir=fonts, database=str(tmp / "no.dat")), 5,
     "no such font database: "),
    (lambda fonts, tmp: maihq7.substitute([""], fonts_dir=fonts), 1, "without a name"),
    (lambda fonts, tmp: maihq7.substitute(["Arial"], fonts_dir=fonts, tolerance=101), 1, "from 0 to 100"),
])
def test_failures_raise_the_librarys_message(fonts_dir, tmp_path, call, code, message):
    (tmp_path / "empty").mkdir()
    with pytest.raises(maihq7.Error) as failure:
        call(fonts_dir, tmp_path)
    assert failure.value.code == code
    assert message in str(failure.value)


def test_a_refused_table_entry_says_why(settings):
    with maihq7.Session(settings) as session:
        session.exceptions.add("Twice", "DejaVu Sans")
        with pytest.raises(maihq7.Error) as failure:
            session.exceptions.add("twice", "DejaVu Serif")
        assert failure.value.code == 8 and "already exists" in failure.value.message
        with pytest.raises(maihq7.Error) as missing:
            session.exceptions.remove("Never Added")
        assert missing.value.code == 7
    with pytest.raises(maihq7.Error):
        session.exceptions.list()  # closed


def test_the_version_is_the_librarys():
    assert re.fullmatch(r"\d+\.\d+\.\d+", maihq7.__version__)


def test_kept_system_fonts_give_the_answers_of_a_process_that_keeps_none(settings, tmp_path):
    # The keeping is process-wide, so each way runs in a process of its own:
    # one that keeps nothing, then two that keep (the first writes, the second reads).
    script = ("import json, sys, maihq7\n"
              "if sys.argv[1] == 'keep': maihq7.keep_system_fonts()\n"
              "print(json.dumps([(r.requested, r.family, r.style, r.method) for r in "
              "maihq7.substitute(['Helvetica', 'Times New Roman', 'Quux Grotesk'], settings=sys.argv[2])]))\n")
    def answers(mode):
        out = subprocess.run([sys.executable, "-c", script, mode, settings], capture_output=True, text=True)
        assert out.returncode == 0, out.stderr
        return out.stdout
    image = tmp_path / "xdg_cache_home" / "maimap" / "screen-fonts.cache"
    plain = answers("none")
    assert not image.exists()
    assert answers("keep") == plain
    assert image.exists()
    assert answers("keep") == plain
