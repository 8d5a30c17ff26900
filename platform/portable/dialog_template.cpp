// Reading a classic dialog template; the layout is described in the header.
#include "platform/portable/dialog_template.h"

namespace {

// A cursor over the template's bytes that refuses to run past the end: a
// read that does not fit sets `failed` and yields zero.
struct Reader {
    std::span<const BYTE> bytes;
    std::size_t at = 0;
    bool failed = false;

    bool has(std::size_t n) {
        if (failed || n > bytes.size() - at) failed = true;
        return !failed;
    }
    WORD word() {
        if (!has(2)) return 0;
        WORD v = static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
        return v;
    }
    DWORD dword() {
        DWORD lo = word();
        return lo | (static_cast<DWORD>(word()) << 16);
    }
    short signedWord() { return static_cast<short>(word()); }
    void alignToDword() {
        std::size_t aligned = (at + 3) & ~static_cast<std::size_t>(3);
        if (aligned > bytes.size()) aligned = bytes.size();  // the last item may end unpadded
        at = aligned;
    }
    void skip(std::size_t n) {
        if (has(n)) at += n;
    }
    // A NUL-terminated UTF-16 string, as 8-bit text: Latin-1 characters
    // stand for themselves, any other becomes '?'.
    std::string string() {
        std::string s;
        for (;;) {
            WORD c = word();
            if (failed || c == 0) return s;
            s.push_back(c < 0x100 ? static_cast<char>(c) : '?');
        }
    }
};

// A name-or-ordinal field: none, an ordinal, or a string.
struct NameOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string name;
};

NameOrOrdinal readNameOrOrdinal(Reader &r) {
    NameOrOrdinal n;
    if (!r.has(2)) return n;
    WORD first = static_cast<WORD>(r.bytes[r.at] | (r.bytes[r.at + 1] << 8));
    if (first == 0xFFFF) {
        r.word();
        n.isOrdinal = true;
        n.ordinal = r.word();
    } else {
        n.name = r.string();
    }
    return n;
}

bool classOf(const NameOrOrdinal &n, DialogControlClass &out) {
    static constexpr struct {
        WORD atom;
        const char *name;
        DialogControlClass controlClass;
    } classes[] = {
        {0x80, "button", CLASS_BUTTON},       {0x81, "edit", CLASS_EDIT},
        {0x82, "static", CLASS_STATIC},       {0x83, "listbox", CLASS_LISTBOX},
        {0x84, "scrollbar", CLASS_SCROLLBAR}, {0x85, "combobox", CLASS_COMBOBOX},
    };
    for (const auto &c : classes) {
        bool named = !n.isOrdinal && n.name.size() == std::char_traits<char>::length(c.name);
        for (std::size_t i = 0; named && i < n.name.size(); ++i)
            named = (n.name[i] | 0x20) == c.name[i];
        if ((n.isOrdinal && n.ordinal == c.atom) || named) {
            out = c.controlClass;
            return true;
        }
    }
    return false;
}

bool readItem(Reader &r, DialogItemTemplate &item) {
    r.alignToDword();
    item.style = r.dword();
    item.exStyle = r.dword();
    item.x = r.signedWord();
    item.y = r.signedWord();
    item.cx = r.signedWord();
    item.cy = r.signedWord();
    item.id = r.word();
    NameOrOrdinal cls = readNameOrOrdinal(r);
    NameOrOrdinal text = readNameOrOrdinal(r);
    WORD extra = r.word();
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
    Reader r{bytes};
    out = DialogTemplate{};
    if (r.has(4) && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0xFF && bytes[3] == 0xFF) return false;  // extended
    out.style = r.dword();
    out.exStyle = r.dword();
    WORD count = r.word();
    out.x = r.signedWord();
    out.y = r.signedWord();
    out.cx = r.signedWord();
    out.cy = r.signedWord();
    readNameOrOrdinal(r);  // menu: dialogs of this library have none
    NameOrOrdinal cls = readNameOrOrdinal(r);
    out.title = r.string();
    if (out.style & DS_SETFONT) {
        out.pointSize = r.word();
        out.font = r.string();
    }
    if (r.failed || cls.isOrdinal || !cls.name.empty()) return false;  // only the standard dialog class
    if (count > (bytes.size() - r.at) / MIN_ITEM_BYTES + 1) return false;
    out.items.resize(count);
    for (DialogItemTemplate &item : out.items)
        if (!readItem(r, item)) return false;
    return true;
}

const char *pDialogClassName(DialogControlClass controlClass) {
    static constexpr const char *names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    return names[controlClass];
}
