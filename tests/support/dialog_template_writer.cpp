/*
 * Writes a dialog header and then its controls as one little-endian byte stream, each field
 * appended in the order the template format fixes. Nothing is patched afterwards, so moving a
 * write moves every field behind it. Text goes out as zero-ended 16-bit units, one for each input
 * byte.
 */
#include "support/dialog_template_writer.h"

namespace {

void word(std::vector<BYTE> &out, unsigned value) {
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}

void dword(std::vector<BYTE> &out, DWORD value) {
    word(out, value & 0xFFFF);
    word(out, value >> 16);
}

void string(std::vector<BYTE> &out, const std::string &text) {
    // Without the cast a negative char would be sign-extended: byte E9 must become 00E9, not FFE9.
    for (char c : text) word(out, static_cast<unsigned char>(c));
    word(out, 0);
}

}  // namespace

std::vector<BYTE> BuildDialogTemplate(const TemplateDialog &dialog) {
    std::vector<BYTE> out;
    dword(out, dialog.style);
    dword(out, 0);
    word(out, static_cast<unsigned>(dialog.controls.size()));
    word(out, static_cast<WORD>(dialog.x));
    word(out, static_cast<WORD>(dialog.y));
    word(out, static_cast<WORD>(dialog.cx));
    word(out, static_cast<WORD>(dialog.cy));
    word(out, 0);  // no menu
    word(out, 0);  // the standard dialog class
    string(out, dialog.title);
    // The point size and face name exist only under this style bit; readers take them as present
    // or absent from it.
    if (dialog.style & DS_SETFONT) {
        word(out, 8);
        string(out, "Helv");
    }
    // Each control header must start on a four-byte boundary, counted from the start of the
    // template.
    for (const TemplateControl &c : dialog.controls) {
        while (out.size() % 4) out.push_back(0);
        dword(out, c.style | WS_CHILD | WS_VISIBLE);
        dword(out, 0);
        word(out, static_cast<WORD>(c.x));
        word(out, static_cast<WORD>(c.y));
        word(out, static_cast<WORD>(c.cx));
        word(out, static_cast<WORD>(c.cy));
        word(out, c.id);
        // FFFF announces a class ordinal in place of a class name.
        word(out, 0xFFFF);
        word(out, 0x80u + static_cast<unsigned>(c.controlClass));
        string(out, c.text);
        word(out, 0);  // no creation data
    }
    return out;
}
