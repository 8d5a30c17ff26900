// The sheet is laid out once, in points, and drawn on any of cairo's three
// surfaces.  Faces are opened with FreeType from their files (or from the
// embedded bytes) and handed to cairo-ft, which keeps each FT_Face alive
// as long as it needs it; a text cairo would refuse (broken UTF-8) is made
// valid first, since one refused string stops every later drawing.  This
// is the specimen sheets' module (specimen_module.h), the one part of the
// library that links cairo.
#include "specimen_module.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <map>
#include <type_traits>
#include <utility>

#include "utf8_text.h"

namespace {

// These values fix the whole grid. The first sample column starts at 20 + 300 + 20 = 340 and the
// second at 340 + 440 + 20 = 800.
constexpr double MARGIN = 20, NAME_WIDTH = 300, SAMPLE_WIDTH = 440, GAP = 20;
constexpr double HEADER_HEIGHT = 36, ROW_HEIGHT = 56;
constexpr double NAME_SIZE = 14, NOTE_SIZE = 11, SAMPLE_SIZE = 20;
// The drawn labels and the SVG text elements share this family name, so the names look alike in
// all formats.
constexpr const char *LABEL_FAMILY = "sans-serif";

struct Layout {
    bool embedded = false;  // a column for the embedded fonts
    double width = 0, height = 0;
    double SampleX(int column) const { return MARGIN + NAME_WIDTH + GAP + column * (SAMPLE_WIDTH + GAP); }
    double RowTop(size_t row) const { return MARGIN + HEADER_HEIGHT + static_cast<double>(row) * ROW_HEIGHT; }
};

Layout LayoutOf(const std::vector<SpecimenRow> &rows) {
    Layout l;
    // One row with an embedded font is enough to widen the sheet for all rows.
    l.embedded = std::any_of(rows.begin(), rows.end(), [](const SpecimenRow &r) { return !r.embedded.empty(); });
    // SampleX is asked for the column after the last one, then its gap is exchanged for the
    // margin: 800 without the embedded column, 1260 with it.
    l.width = l.SampleX(l.embedded ? 2 : 1) - GAP + MARGIN;
    // The top of the row after the last is where the rows end. Three rows give 20 + 36 + 3 * 56 +
    // 20 = 244.
    l.height = l.RowTop(rows.size()) + MARGIN;
    return l;
}

// FreeType for the whole process: cairo may keep a face past one sheet.
FT_Library FreeType() {
    // The initializer runs once, even with several threads. A failure is kept as null and not
    // tried again, and the library is never released, so faces that cairo still holds remain
    // usable.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// FreeType does not copy the bytes of a memory face, so they must live exactly as long as the face
// and are kept beside it.
struct HeldFace {
    FT_Face face = nullptr;
    std::vector<std::uint8_t> bytes;  // what a memory face reads from
};

// Cairo tells user data apart by the address of the key, so its value does not matter.
const cairo_user_data_key_t HELD_FACE_KEY{};

void ReleaseHeldFace(void *data) {
    auto *held = static_cast<HeldFace *>(data);
    // The face goes first, because it may still read from the bytes that the delete frees.
    FT_Done_Face(held->face);
    delete held;
}

// A cairo face over a FreeType face of a file or of bytes; null when
// FreeType cannot read it.
cairo_font_face_t *OpenFace(const std::string &file, int index, const std::vector<std::uint8_t> *bytes) {
    // When bytes are given, file and index are ignored and the first face in the bytes is opened.
    if (FreeType() == nullptr) return nullptr;
    auto *held = new HeldFace;
    FT_Error error = 0;
    if (bytes != nullptr) {
        // The face reads from this copy, so the caller's vector may change or go once the call
        // returns.
        held->bytes = *bytes;
        error = FT_New_Memory_Face(FreeType(), held->bytes.data(), static_cast<FT_Long>(held->bytes.size()), 0,
                                   &held->face);
    } else {
        error = FT_New_Face(FreeType(), file.c_str(), index, &held->face);
    }
    // A failed open leaves no FreeType face behind, so only the holder is deleted.
    if (error != 0) {
        delete held;
        return nullptr;
    }
    cairo_font_face_t *face = cairo_ft_font_face_create_for_ft_face(held->face, 0);
    // Once the user data is set, cairo owns the holder and calls ReleaseHeldFace when the last
    // reference to its face goes. Until then it is still ours, which is why the failure path
    // releases it by hand.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face, &HELD_FACE_KEY, held, ReleaseHeldFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        ReleaseHeldFace(held);
        return nullptr;
    }
    return face;
}

// The point x, y is the left end of the baseline, not a top corner. Grey runs from 0 for black to
// 1 for white. The font, size and colour set here stay on the context, so later drawing must set
// its own.
void Label(cairo_t *cr, double x, double y, double size, bool bold, double grey, const std::string &text) {
    cairo_select_font_face(cr, LABEL_FAMILY, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, ValidUtf8(text).c_str());
}

std::string NoteOf(const SpecimenRow &r) {
    // The escaped bytes are an em dash in UTF-8. Without a method the dash is left out too, so an
    // empty row reads just "nothing stands in".
    return (r.substitute.empty() ? std::string("nothing stands in") : r.substitute) +
           (r.method.empty() ? "" : " \xE2\x80\x94 " + r.method);
}

// The sample in a face, cut to its column; a face that cannot be read is
// said so in the label font.
void Sample(cairo_t *cr, double x, double top, cairo_font_face_t *face, const char *missing) {
    // Clips in cairo only ever shrink. Without the save and the restore below, the next cell would
    // be cut against this one and nothing after it would show.
    cairo_save(cr);
    cairo_rectangle(cr, x, top, SAMPLE_WIDTH, ROW_HEIGHT);
    cairo_clip(cr);
    if (face == nullptr) {
        Label(cr, x, top + 34, NOTE_SIZE, false, 0.55, missing);
    } else {
        cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, SAMPLE_SIZE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x, top + 36);
        cairo_show_text(cr, SHEET_SAMPLE);
    }
    cairo_restore(cr);
}

using FaceKey = std::pair<std::string, int>;

// Pass labels as false for SVG, where SvgLabels adds the names afterwards as text; drawing them
// here too would show them twice.
void DrawRows(cairo_t *cr, const Layout &l, const std::vector<SpecimenRow> &rows, bool labels) {
    // An image surface starts out black, so the white ground has to be painted before anything
    // else.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (labels) {
        Label(cr, MARGIN, MARGIN + 20, NOTE_SIZE, true, 0.3, "Requested / substitute");
        Label(cr, l.SampleX(0), MARGIN + 20, NOTE_SIZE, true, 0.3, "In the substitute's face");
        if (l.embedded) Label(cr, l.SampleX(1), MARGIN + 20, NOTE_SIZE, true, 0.3, "In the embedded font");
    }
    // Rows that share a file and face index share one opened face.
    std::map<FaceKey, cairo_font_face_t *> faces;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SpecimenRow &r = rows[i];
        double top = l.RowTop(i);
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_rectangle(cr, MARGIN, top, l.width - 2 * MARGIN, 0.75);
        cairo_fill(cr);
        if (labels) {
            Label(cr, MARGIN, top + 22, NAME_SIZE, true, 0, r.requested);
            Label(cr, MARGIN, top + 42, NOTE_SIZE, false, 0.35, NoteOf(r));
        }
        cairo_font_face_t *face = nullptr;
        if (!r.file.empty()) {
            FaceKey key{r.file, r.index};
            auto at = faces.find(key);
            // A face that failed to open is stored as null, so an unreadable file is tried once
            // per sheet however many rows name it.
            if (at == faces.end()) at = faces.emplace(key, OpenFace(r.file, r.index, nullptr)).first;
            face = at->second;
        }
        Sample(cr, l.SampleX(0), top, face, r.file.empty() ? "(no face)" : "(the face cannot be read)");
        if (!r.embedded.empty()) {
            // Embedded bytes belong to their row, so this face is not kept in the map. Dropping
            // our reference straight after drawing is fine, since cairo takes its own where it
            // still needs the face.
            cairo_font_face_t *embedded = OpenFace("", 0, &r.embedded);
            Sample(cr, l.SampleX(1), top, embedded, "(the embedded font cannot be read)");
            if (embedded) cairo_font_face_destroy(embedded);
        }
    }
    // This gives up the sheet's references only. A PDF or SVG surface may need the fonts until it
    // is finished, and the holder lives on with cairo's last reference.
    for (auto &[key, face] : faces)
        if (face) cairo_font_face_destroy(face);
}

// The closure is the string that receives the sheet; the same callback serves the PNG writer and
// the SVG and PDF streams.
cairo_status_t Append(void *closure, const unsigned char *data, unsigned int length) {
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string SvgText(const std::string &text) {
    std::string out;
    // The four characters with a meaning in XML become entities, and control characters, tab and
    // line break included, become the replacement character. The cast to unsigned matters: where
    // char is signed, bytes of multi-byte characters are negative and would otherwise count as
    // control characters.
    for (char c : ValidUtf8(text)) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (static_cast<unsigned char>(c) < 0x20) out += "\xEF\xBF\xBD";
        else out += c;
    }
    return out;
}

std::string SvgLabel(double x, double y, double size, const char *weight, const char *fill, const std::string &text) {
    // Only the numbers and the short weight and colour go through the fixed buffer. The text is
    // appended outside it, so a long name is not cut.
    char head[160];
    std::snprintf(head, sizeof head, "<tspan x=\"%.0f\" y=\"%.0f\" font-size=\"%.0f\" font-weight=\"%s\" fill=\"%s\">",
                  x, y, size, weight, fill);
    return head + SvgText(text) + "</tspan>";
}

// The names as text elements, where cairo would have drawn them.
std::string SvgLabels(const Layout &l, const std::vector<SpecimenRow> &rows) {
    // Positions and shades must follow DrawRows by hand: baselines at 20, 22 and 42, and greys 0.3
    // and 0.35, which are 4d and 59 in hex (0.35 * 255 is about 89).
    std::string out = "<g font-family=\"" + std::string(LABEL_FAMILY) + "\">\n<text class=\"header\">" +
                      SvgLabel(MARGIN, MARGIN + 20, NOTE_SIZE, "bold", "#4d4d4d", "Requested / substitute") +
                      SvgLabel(l.SampleX(0), MARGIN + 20, NOTE_SIZE, "bold", "#4d4d4d", "In the substitute's face");
    if (l.embedded) out += SvgLabel(l.SampleX(1), MARGIN + 20, NOTE_SIZE, "bold", "#4d4d4d", "In the embedded font");
    out += "</text>\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        double top = l.RowTop(i);
        out += "<text class=\"row\">" + SvgLabel(MARGIN, top + 22, NAME_SIZE, "bold", "#000000", rows[i].requested) +
               SvgLabel(MARGIN, top + 42, NOTE_SIZE, "normal", "#595959", NoteOf(rows[i])) + "</text>\n";
    }
    return out + "</g>\n";
}

// PNG takes one pixel per point and is encoded after drawing. SVG and PDF write into bytes as
// cairo goes, so the string must outlive the surface. Null means only an unknown format, as cairo
// reports its own failures through a surface in an error state.
cairo_surface_t *CreateSurface(SheetFormat format, const Layout &l, std::string *bytes) {
    switch (format) {
    case SheetFormat::png:
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(l.width), static_cast<int>(l.height));
    case SheetFormat::svg: return cairo_svg_surface_create_for_stream(Append, bytes, l.width, l.height);
    case SheetFormat::pdf: return cairo_pdf_surface_create_for_stream(Append, bytes, l.width, l.height);
    case SheetFormat::unknown: break;
    }
    return nullptr;
}

}  // namespace

// The C name must equal SPECIMEN_MODULE_ENTRY, by which the library looks it up. After a false
// answer, bytes may hold part of a sheet and should not be used.
extern "C" __attribute__((visibility("default"))) bool MaiModuleDrawSpecimenSheet(const std::vector<SpecimenRow> &rows,
                                                                                SheetFormat format, std::string *bytes) {
    bytes->clear();
    Layout l = LayoutOf(rows);
    cairo_surface_t *surface = CreateSurface(format, l, bytes);
    if (surface == nullptr) return false;
    cairo_t *cr = cairo_create(surface);
    DrawRows(cr, l, rows, format != SheetFormat::svg);
    // A cairo context keeps its first error and ignores later drawing, so one check covers all the
    // calls above. It has to be read before the context is destroyed.
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (format == SheetFormat::png && ok) ok = cairo_surface_write_to_png_stream(surface, Append, bytes) == CAIRO_STATUS_SUCCESS;
    // Finishing writes the rest of an SVG or PDF. The status is checked again afterwards, since
    // write errors may appear only now, and the closing SVG tag searched for below is not there
    // any earlier.
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (ok && format == SheetFormat::svg) {
        // The search runs from the end to find the outermost closing tag; inserting before it
        // keeps the names inside the drawing and on top of it.
        size_t end = bytes->rfind("</svg>");
        if (end == std::string::npos) return false;
        bytes->insert(end, SvgLabels(l, rows));
    }
    return ok;
}

// The loader casts a bare symbol to this type, with no check at run time, so a changed signature
// has to fail here at compile time.
static_assert(std::is_same_v<decltype(&MaiModuleDrawSpecimenSheet), DrawSpecimenSheetEntry>);
