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
        # One of the families the stages chose: the regular's, unless
        # another has more of the design's faces.
        families = {r.family for r in results}
        assert len(families) == 1 and families <= {a.family for a in alone}, "one family of the stages' choosing"
        assert [(r.weight >= 600, r.italic) for r in results] == [(False, False), (True, False), (False, True)]
        # A regular left in its family is the stages' own answer; a face
        # that moved says so.
        if results[0].family == alone[0].family:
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


def write_pdf(path, fonts):
    """A one-page PDF using the font dictionaries given (objects 5 on),
    with a correct cross-reference table."""
    content = b"BT /F1 12 Tf (A) Tj ET"
    resources = " ".join("/F%d %d 0 R" % (i + 1, i + 5) for i in range(len(fonts)))
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << %s >> >> "
                "/Contents 4 0 R >>" % resources).encode(),
               b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content)] + [f.encode() for f in fonts]
    pdf, offsets = b"%PDF-1.4\n", []
    for i, body in enumerate(objects):
        offsets.append(len(pdf))
        pdf += b"%d 0 obj\n%s\nendobj\n" % (i + 1, body)
    xref = len(pdf)
    pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    pdf += b"".join(b"%010d 00000 n \n" % at for at in offsets)
    pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    path.write_bytes(pdf)
    return str(path)


def test_a_pdfs_widths_and_descriptor_come_through(tmp_path):
    path = write_pdf(tmp_path / "widths.pdf", [
        "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Georgia,Italic /FirstChar 65 /LastChar 66 "
        "/Widths [722 611] /FontDescriptor 7 0 R >>",
        "<< /Type /Font /Subtype /Type0 /BaseFont /Arial-Black /Encoding /Identity-H /DescendantFonts [8 0 R] >>",
        "<< /Type /FontDescriptor /FontName /ABCDEF+Georgia,Italic /Flags 98 /ItalicAngle -16 /StemV 80 "
        "/AvgWidth 402 /FontBBox [0 0 1000 1000] /Ascent 891 /Descent -216 /CapHeight 662 /FontFile2 9 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Arial-Black /CIDSystemInfo << /Registry (Adobe) "
        "/Ordering (Identity) /Supplement 0 >> /W [1 [500 600] 10 20 1000] >>",
        "<< /Length 0 >>\nstream\n\nendstream",
    ])
    document = maihq7.read_document(path)
    assert document.format == "pdf"
    georgia, black = document.fonts
    assert (georgia.name, georgia.embedded, georgia.face) == ("ABCDEF+Georgia,Italic", "subset", "Italic")
    assert (georgia.first_char, georgia.widths, georgia.flags) == (65, [722, 611], 98)
    assert (georgia.italic_angle, georgia.stem_v, georgia.avg_width) == (-16, 80, 402)
    assert (black.type, black.encoding, black.embedded) == ("CID TrueType", "Identity-H", "none")
    assert black.cid_widths == [maihq7.CidWidths(1, 2, [500, 600]), maihq7.CidWidths(10, 20, [1000])]
    assert black.first_char is None and black.widths == [] and black.italic_angle is None
    # The subset is listed but mapped only with all.
    mapped = maihq7.substitute_document(path)
    assert [r and r.requested for r in mapped.results] == [None, "Arial-Black"]
    assert maihq7.substitute_document(path, all=True).results[0].requested == "ABCDEF+Georgia,Italic"


@pytest.mark.parametrize("widths, source, reflows", [
    ("[667 667]", "document", False),   # Helvetica's own A and B: its clone keeps the lines
    ("[500 500]", "document", True),    # a third narrower than the clone: text will reflow
    (None, "shipped", False),           # no widths: those of Helvetica's clone, shipped
])
def test_each_result_carries_its_width_comparison(fonts_dir, tmp_path, widths, source, reflows):
    stored = "/FirstChar 65 /LastChar 66 /Widths %s" % widths if widths else ""
    path = write_pdf(tmp_path / "helvetica.pdf", ["<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica %s >>" % stored])
    (result,) = maihq7.substitute_document(path, fonts_dir=fonts_dir).results
    assert result.family == "Liberation Sans", result
    assert (result.widths.source, result.widths.reflows) == (source, reflows), result.widths
    assert result.widths.characters == (2 if widths else 95)
    assert abs(result.widths.ratio - (667 / 500 if reflows else 1.0)) < 0.005, result.widths
    (unknown,) = maihq7.substitute(["No Such Font"], fonts_dir=fonts_dir)
    assert unknown.widths is None
