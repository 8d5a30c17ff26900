"""The maihq7 module over documents: the fonts a document asks for, what
stands in for them grouped by document, one family for the faces of one
design, and the documents that cannot be read."""
import json
import subprocess

import pytest

import maihq7
from conftest import tool

SVG = """<svg xmlns="http://www.w3.org/2000/svg">
<style>text.b {{ font: bold 9pt "{bold}" }}</style>
<text font-family="{regular}, serif">a</text><text class="b">b</text>
<text style="font-family: '{italic}'">c</text><text font-family="{regular}">again</text>
</svg>"""

# Designs whose faces the stages may put in different families of the
# suite's folder (DejaVu and Liberation), each face asked for on its own;
# which do depends on the number databases found.
DESIGNS = [
    ("Cambria", "Cambria Bold", "Cambria Italic"),
    ("Bookman-Light", "Bookman-Demi", "Bookman-LightItalic"),
]


def write_svg(tmp_path, regular, bold, italic, name="faces.svg"):
    path = tmp_path / name
    path.write_text(SVG.format(regular=regular, bold=bold, italic=italic), encoding="utf-8")
    return str(path)


def test_read_document_lists_each_font_once_with_what_the_document_says(tmp_path):
    css = tmp_path / "sheet.css"
    css.write_text("@font-face { font-family: Web; src: url(w.woff) }\n"
                   "p { font-family: Web, 'Liberation Serif', serif } h1 { font: italic bold 2em Liberation Serif }")
    document = maihq7.read_document(str(css))
    assert document.format == "css"
    rows = [(f.name, f.embedded, f.generic) for f in document.fonts]
    assert rows == [("Web", "whole", False), ("Liberation Serif", "none", False), ("serif", "none", True)]
    assert all(f.widths == [] and f.first_char is None and f.italic_angle is None for f in document.fonts)


def test_a_documents_faces_of_one_design_map_to_one_family(fonts_dir, tmp_path):
    split = [d for d in DESIGNS if len({r.family for r in maihq7.substitute(d, fonts_dir=fonts_dir)}) > 1]
    assert split, "no design's faces split on their own any more: choose others"
    for regular, bold, italic in split:
        alone = maihq7.substitute([regular, bold, italic], fonts_dir=fonts_dir)
        document = maihq7.substitute_document(write_svg(tmp_path, regular, bold, italic), fonts_dir=fonts_dir)
        assert sorted(f.name for f in document.fonts) == sorted([regular, bold, italic, "serif"])
        by_name = {r.requested: r for r in document.results if r is not None}
        results = [by_name[regular], by_name[bold], by_name[italic]]
        assert {r.family for r in results} == {alone[0].family}, "the family of the regular face"
        assert [(r.weight >= 600, r.italic) for r in results] == [(False, False), (True, False), (False, True)]
        # The regular is the stages' own answer; a face that moved says so.
        assert results[0] == alone[0]
        moved = [r for r, a in zip(results, alone) if r.family != a.family]
        assert moved and all("document's family" in r.method_text for r in moved)


def test_names_outside_documents_keep_their_own_answers(fonts_dir, tmp_path):
    regular, bold, italic = DESIGNS[1]
    separate = [write_svg(tmp_path, name, name, name, name="%d.svg" % i) for i, name in enumerate((regular, bold))]
    documents = maihq7.substitute_documents(separate, fonts_dir=fonts_dir)
    alone = maihq7.substitute([regular, bold], fonts_dir=fonts_dir)
    assert [d.results[0].family for d in documents] == [a.family for a in alone]


def test_supplied_fonts_are_mapped_only_with_all(fonts_dir, tmp_path):
    css = tmp_path / "sheet.css"
    css.write_text("@font-face { font-family: 'Liberation Sans' } p { font-family: 'Liberation Sans', Arial }")
    plain = maihq7.substitute_document(str(css), fonts_dir=fonts_dir)
    assert [r and r.requested for r in plain.results] == [None, "Arial"]
    every = maihq7.substitute_document(str(css), all=True, fonts_dir=fonts_dir)
    assert [r.family for r in every.results] == ["Liberation Sans", "Liberation Sans"]


def test_a_document_that_cannot_be_read(fonts_dir, tmp_path):
    good = write_svg(tmp_path, "Arial", "Arial Bold", "Arial Italic")
    cases = [(tmp_path, "is a folder"), (tmp_path / "missing.pdf", "No such file"),
             (tmp_path / "notes.bin", "unknown document type")]
    (tmp_path / "notes.bin").write_bytes(b"\x00\x01 nothing a reader knows")
    for path, words in cases:
        with pytest.raises(maihq7.Error, match=words) as failure:
            maihq7.read_document(str(path))
        assert str(path) in failure.value.message and "\n" not in failure.value.message
        with pytest.raises(maihq7.Error, match=words):
            maihq7.substitute_document(str(path), fonts_dir=fonts_dir)
    # In a run of several, the others are mapped.
    documents = maihq7.substitute_documents([str(cases[1][0]), good], fonts_dir=fonts_dir)
    assert "No such file" in documents[0].error and documents[0].fonts == []
    assert documents[1].error == "" and documents[1].results[0].family == "Liberation Sans"


def test_the_module_and_maimap_agree_on_a_document(fonts_dir, settings, tmp_path):
    path = write_svg(tmp_path, *DESIGNS[1])
    out = subprocess.run([tool("MAIMAP"), "--settings", settings, "map", "--json", "--fonts-dir", fonts_dir,
                          "--document", path], capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    fonts = json.loads(out.stdout)["documents"][0]["fonts"]
    ours = maihq7.substitute_document(path, fonts_dir=fonts_dir, settings=settings)
    assert [(f["requested"], f["result"] and f["result"]["substitute"]) for f in fonts] == \
        [(f.name, r and r.family) for f, r in zip(ours.fonts, ours.results)]
