"""The module's outputs: fontconfig rules fontconfig itself follows, written
and removed without touching what is not theirs, and specimen sheets."""
import os
import xml.etree.ElementTree as ElementTree

import pytest

import maihq7

RULES = os.path.join("fontconfig", "conf.d", "00-maimap-substitutes.conf")


def test_fontconfig_rules_are_followed_by_fontconfig_and_removed_whole(fonts_dir, settings, tmp_path):
    config_home = os.environ["XDG_CONFIG_HOME"]  # the test's own (conftest)
    with maihq7.Session(settings, fonts_dir) as session:
        if not session.installed("DejaVu Serif"):
            pytest.skip("fonts-dejavu-core is not installed")
        session.exceptions.add("Bodoni", "DejaVu Serif")
        rules = session.fontconfig_rules(["Helvetica"])
        assert [(r.requested, r.substitute) for r in rules] == [("Bodoni", "DejaVu Serif"),
                                                               ("Helvetica", "Liberation Sans")]
        assert session.write_fontconfig() == 1
    assert os.path.isfile(os.path.join(config_home, RULES))
    assert "<string>DejaVu Serif</string>" in maihq7.fontconfig_rules_text()
    (checked,) = maihq7.check_fontconfig()
    assert checked.requested == "Bodoni" and checked.holds, checked
    assert [family for family, _ in checked.answers] == ["DejaVu Serif"] * 4
    maihq7.remove_fontconfig()
    assert not os.path.exists(config_home), "the folders the first write made go too"
    with pytest.raises(maihq7.Error) as absent:
        maihq7.remove_fontconfig()
    assert absent.value.code == 7


@pytest.mark.parametrize("plant", ["link", "foreign"])
def test_what_the_library_did_not_write_is_never_replaced(fonts_dir, settings, tmp_path, plant):
    target = tmp_path / "home" / RULES
    target.parent.mkdir(parents=True)
    if plant == "link":
        (tmp_path / "elsewhere").write_text("kept")
        target.symlink_to(tmp_path / "elsewhere")
    else:
        target.write_text("<fontconfig/>\n")
    with maihq7.Session(settings, fonts_dir) as session:
        session.exceptions.add("Bodoni", "DejaVu Serif")
        for attempt in (lambda: session.write_fontconfig(config_home=str(tmp_path / "home")),
                        lambda: maihq7.remove_fontconfig(str(tmp_path / "home"))):
            with pytest.raises(maihq7.Error) as refused:
                attempt()
            assert refused.value.code == 11 and str(target) in refused.value.message
    assert target.is_symlink() == (plant == "link")
    assert target.read_text() == ("kept" if plant == "link" else "<fontconfig/>\n")


def test_a_sheet_has_a_row_per_name_and_its_format_by_extension(fonts_dir, tmp_path):
    names = ["Helvetica", "Times-Bold", "No Such Font"]
    with maihq7.Session(None, fonts_dir) as session:
        session.write_sheet(str(tmp_path / "sheet.svg"), names)
        session.write_sheet(str(tmp_path / "sheet.PNG"), names)
        with pytest.raises(maihq7.Error) as unknown:
            session.write_sheet(str(tmp_path / "sheet.txt"), names)
        assert unknown.value.code == 1
    svg = ElementTree.parse(tmp_path / "sheet.svg").getroot()
    rows = [t for t in svg.iter("{http://www.w3.org/2000/svg}text") if t.get("class") == "row"]
    assert [next(iter(r)).text for r in rows] == names
    assert (tmp_path / "sheet.PNG").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert not (tmp_path / "sheet.txt").exists()


def test_fontconfig_rules_of_a_documents_fonts(fonts_dir, settings, tmp_path):
    page = tmp_path / "page.svg"
    page.write_text('<svg xmlns="http://www.w3.org/2000/svg"><text font-family="Helvetica">a</text>'
                    '<text font-family="DejaVu Sans">b</text></svg>', encoding="utf-8")
    broken = tmp_path / "broken.pdf"
    broken.write_bytes(b"%PDF-1.4 nothing more")
    with maihq7.Session(settings, fonts_dir) as session:
        rules = session.fontconfig_rules(documents=[str(page)])
        assert [(r.requested, r.substitute) for r in rules] == [("Helvetica", "Liberation Sans")]
        with pytest.raises(maihq7.Error) as unread:
            session.write_fontconfig(documents=[str(page), str(broken)])
        assert unread.value.code == 13 and "broken.pdf" in unread.value.message
    assert not os.path.exists(os.path.join(os.environ["XDG_CONFIG_HOME"], RULES))
