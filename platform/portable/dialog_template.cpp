// Reading a classic dialog template; the layout is described in the header.
#include "platform/portable/dialog_template.h"

#include "platform/byte_reader.h"

namespace {

// A NUL-terminated UTF-16 string, as 8-bit text: Latin-1 characters
// stand for themselves, any other becomes '?'.
std::string readString(ByteReader &r) {
    std::string s;
    for (;;) {
        WORD c = r.u16le();
        if (r.failed || c == 0) return s;
        s.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
}

// A name-or-ordinal field: none, an ordinal, or a string.
struct NameOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string name;
};

NameOrOrdinal readNameOrOrdinal(ByteReader &r) {
    NameOrOrdinal n;
    if (ByteReader{r}.u16le() == 0xFFFF) {
        r.skip(2);
        n.isOrdinal = true;
        n.ordinal = r.u16le();
    } else {
        n.name = readString(r);
    }
    return n;
}

// An atom 0x80.. in the kinds' order, or a class name in any case.
bool classOf(const NameOrOrdinal &n, ControlKind &out) {
    for (int k = CONTROL_BUTTON; k < CONTROL_DIALOG; ++k) {
        const ControlKind kind = static_cast<ControlKind>(k);
        const char *name = pControlClassName(kind);
        bool named = !n.isOrdinal && n.name.size() == std::char_traits<char>::length(name);
        for (std::size_t i = 0; named && i < n.name.size(); ++i) named = (n.name[i] | 0x20) == (name[i] | 0x20);
        if ((n.isOrdinal && n.ordinal == 0x80 + k) || named) {
            out = kind;
            return true;
        }
    }
    return false;
}

bool readItem(ByteReader &r, DialogItemTemplate &item) {
    r.align(4);  // the last item may end unpadded
    item.style = r.u32le();
    item.exStyle = r.u32le();
    item.x = static_cast<short>(r.u16le());
    item.y = static_cast<short>(r.u16le());
    item.cx = static_cast<short>(r.u16le());
    item.cy = static_cast<short>(r.u16le());
    item.id = r.u16le();
    NameOrOrdinal cls = readNameOrOrdinal(r);
    NameOrOrdinal text = readNameOrOrdinal(r);
    WORD extra = r.u16le();
    if (extra > 2) r.skip(extra - 2u);
    if (r.failed || !classOf(cls, item.controlClass)) return false;
    item.text = text.isOrdinal ? std::string() : text.name;
    return true;
}

// The smallest item: 18 fixed bytes, a class atom, an empty text and the
// creation data count.
constexpr std::size_t MIN_ITEM_BYTES = 18 + 4 + 2 + 2;

}  // namespace

bool bReadDialogTemplate(std::span<const BYTE> bytes, DialogTemplate &out) {
    ByteReader r{bytes};
    out = DialogTemplate{};
    if (ByteReader{r}.u32le() == 0xFFFF0001) return false;  // extended
    out.style = r.u32le();
    out.exStyle = r.u32le();
    WORD count = r.u16le();
    out.x = static_cast<short>(r.u16le());
    out.y = static_cast<short>(r.u16le());
    out.cx = static_cast<short>(r.u16le());
    out.cy = static_cast<short>(r.u16le());
    readNameOrOrdinal(r);  // menu: dialogs of this library have none
    NameOrOrdinal cls = readNameOrOrdinal(r);
    out.title = readString(r);
    if (out.style & DS_SETFONT) {
        out.pointSize = r.u16le();
        out.font = readString(r);
    }
    if (r.failed || cls.isOrdinal || !cls.name.empty()) return false;  // only the standard dialog class
    if (count > r.left() / MIN_ITEM_BYTES + 1) return false;
    out.items.resize(count);
    for (DialogItemTemplate &item : out.items)
        if (!readItem(r, item)) return false;
    return true;
}
