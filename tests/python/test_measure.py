"""maihq7.measure: a face's PANOSE number measured from its glyphs, the same
as maimap panose --measure shows, and the source "measured from the glyphs
of FILE" of a face that stores no number."""
import json
import os
import struct
import subprocess

import pytest

import maihq7
from conftest import tool


def maimap_measurements(settings, fonts_dir, *names):
    out = subprocess.run([tool("MAIMAP"), "--settings", settings, "panose", "--measure", "--json", "--fonts-dir",
                          fonts_dir, "--", *names], capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    return json.loads(out.stdout)["measurements"]


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def bare_copy(source, target):
    """A copy of the font whose family is "Maihqx ..." instead of
    "DejaVu ..." and whose OS/2 table stores no number (ten 0s)."""
    font = bytearray(open(source, "rb").read())
    tables, = struct.unpack_from(">H", font, 4)
    for i in range(tables):
        at = 12 + 16 * i
        tag, _, offset, length = struct.unpack_from(">4sIII", font, at)
        if tag == b"OS/2":
            font[offset + 32:offset + 42] = bytes(10)
        elif tag == b"name":
            names = bytes(font[offset:offset + length])
            names = names.replace(b"DejaVu", b"Maihqx").replace("DejaVu".encode("utf-16-be"),
                                                                "Maihqx".encode("utf-16-be"))
            font[offset:offset + length] = names
        else:
            continue
        struct.pack_into(">I", font, at + 4, table_checksum(bytes(font[offset:offset + length])))
    with open(target, "wb") as f:
        f.write(font)


def test_a_face_is_measured_as_maimap_measures_it(fonts_dir, settings):
    sans = os.path.join(fonts_dir, "DejaVuSans.ttf")
    if not os.path.exists(sans):
        pytest.skip("fonts-dejavu-core is not installed")
    for asked, want in zip(["DejaVu Sans", sans], maimap_measurements(settings, fonts_dir, "DejaVu Sans", sans)):
        got = maihq7.measure(asked, fonts_dir=fonts_dir, settings=settings)
        assert (got.name, got.file, got.face_index, got.face, got.latin) == (
            want["name"], want["file"], want["index"], want["face"], want["latin"])
        assert (got.measured, got.confidence, got.stored, got.stored_source) == (
            want["measured"], want["confidence"], want["stored"], want["storedSource"])
        assert {m.name: round(m.value, 4) for m in got.measures} == pytest.approx(want["measures"])
        assert got.measures[0].meaning == "cap height / H stem"
        assert got.stored is not None and got.stored_source.startswith("font file ")
    assert maihq7.measure("DejaVu Sans", fonts_dir=fonts_dir).face == "DejaVu Sans Book"


def test_a_face_without_a_number_takes_the_measured_one(tmp_path):
    source = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    if not os.path.exists(source):
        pytest.skip("fonts-dejavu-core is not installed")
    folder = tmp_path / "bare"
    folder.mkdir()
    bare = str(folder / "bare.ttf")
    bare_copy(source, bare)
    measured = maihq7.measure("Maihqx Sans", fonts_dir=str(folder))
    assert measured.file == bare and measured.stored is None and measured.stored_source is None
    assert measured.measured[:2] == [2, 11]
    result, = maihq7.substitute(["Maihqx Sans"], fonts_dir=str(folder), explain=True)
    assert (result.family, result.method) == ("Maihqx Sans", "available")
    assert result.substitute_source == "measured from the glyphs of " + bare
    assert result.requested_source == result.substitute_source
    assert result.requested_panose == measured.measured
    assert any(line.endswith("from measured from the glyphs of " + bare) for line in result.explanation)


@pytest.mark.parametrize("asked, code, message", [
    ("Nothing Like It", 7, "no installed face or font file named Nothing Like It"),
    ("junk.ttf", 12, "not a font file with outlines the library can measure: "),
    ("", 1, "a font without a name"),
])
def test_what_cannot_be_measured_raises_the_librarys_message(fonts_dir, tmp_path, monkeypatch, asked, code,
                                                            message):
    (tmp_path / "junk.ttf").write_text("not a font")
    monkeypatch.chdir(tmp_path)
    with pytest.raises(maihq7.Error) as failure:
        maihq7.measure(asked, fonts_dir=fonts_dir)
    assert failure.value.code == code
    assert message in failure.value.message


def test_digits_have_names():
    assert [maihq7.digit_name(2, k) for k in (0, 1, 2)] == ["family kind", "serif style", "weight"]
    with pytest.raises(ValueError):
        maihq7.digit_name(2, 10)
