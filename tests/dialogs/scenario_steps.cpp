// The dialog steps of a scenario: user actions turned into desktop actions,
// and expectations checked against the active dialog as it stands.
#include <cstdlib>
#include <map>

#include "scenario.h"

namespace {

// Carries out the dialog part of a scenario against a view of the active dialog. An action step
// becomes a DesktopAction in bActionOf, an expectation is compared with the view in
// vCheckExpectation, and both find their control through pNamedControl, which tells them where the
// remaining words begin. Help calls are matched with the script's current step and move the script
// on. What does not fit is added to the failures with the step concerned. vFinishScript belongs at
// the end, when the dialogs are over, and reports a step that was never reached.
bool number(const std::string &text, int &value) {
    if (text.empty()) return false;
    char *end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    value = static_cast<int>(v);
    return true;
}

// Writes a text with the escapes that Tokenize reads, so a text from a failure message can be put
// into a scenario as it is. A tab becomes \t, and quotes and backslashes get a backslash in front.
std::string quoted(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out.push_back(c);
    }
    return out + "\"";
}

// Only the last two words count: in "click 12 with alt" they are words 2 and 3 of 4, and wordCount
// then gives 2.
bool withAlt(const Step &s) {
    std::size_t n = s.words.size();
    return n >= 2 && s.is("with", n - 2) && s.is("alt", n - 1);
}

// The words of the step without a trailing "with alt".
std::size_t wordCount(const Step &s) { return withAlt(s) ? s.words.size() - 2 : s.words.size(); }

const std::map<std::string, UINT> &keys() {
    static const std::map<std::string, UINT> names = {
        {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},     {"Space", VK_SPACE},  {"Home", VK_HOME},
        {"End", VK_END},      {"Left", VK_LEFT},     {"Right", VK_RIGHT}, {"Up", VK_UP},        {"Down", VK_DOWN},
        {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"Delete", VK_DELETE}, {"Backspace", VK_BACK}};
    return names;
}

// The caption, or else the topmost (then leftmost) static text without an
// id of its own (65535), or else the first static text.
std::string dialogTitle(const DialogView &view) {
    if (!view.title.empty()) return view.title;
    const ControlView *title = nullptr;
    const ControlView *first = nullptr;
    for (const ControlView &c : view.controls) {
        DWORD type = c.style & SS_TYPEMASK;
        // Frames, filled rectangles and statics without text cannot serve as a title. They are
        // left out before first is set, so the fallback has a text too.
        if (c.kind != CONTROL_STATIC || type == SS_BLACKFRAME || type == SS_BLACKRECT || c.text.empty()) continue;
        if (first == nullptr) first = &c;
        bool above = title == nullptr || c.units.top < title->units.top ||
                     (c.units.top == title->units.top && c.units.left < title->units.left);
        // The comparison is strict, so of two statics at the same place the earlier one in the
        // view stays.
        if (c.id == 65535 && above) title = &c;
    }
    return title ? title->text : first ? first->text : std::string();
}

// An index of -1 (nothing selected) or past the last item gives an empty text, so messages can be
// built without testing it first.
std::string itemText(const ControlView &c, int index) {
    return index >= 0 && index < static_cast<int>(c.items.size()) ? c.items[static_cast<std::size_t>(index)] : std::string();
}

// The scroll part named by the words from `at`.
bool scrollPart(const Step &s, std::size_t at, DesktopAction &a) {
    // The part is named by two words, joined to look it up, such as "page left".
    std::string part = s.word(at) + " " + s.word(at + 1);
    static const std::map<std::string, DesktopScrollPart> parts = {
        {"left arrow", SCROLL_LEFT_ARROW}, {"right arrow", SCROLL_RIGHT_ARROW},
        {"page left", SCROLL_PAGE_LEFT},   {"page right", SCROLL_PAGE_RIGHT}};
    auto it = parts.find(part);
    if (it != parts.end()) {
        a.part = it->second;
        return true;
    }
    // What is left is "thumb" and a position: "thumb 40" puts 40 in index. Anything else returns
    // false, and bActionOf reports the step.
    a.part = SCROLL_THUMB;
    return s.is("thumb", at) && number(s.word(at + 1), a.index);
}

// at is the word after the control and its label, as pNamedControl left it. The longer forms (text
// selection, selected none, selected row) are tested before plain text and selected, which would
// otherwise take them. A step that cannot be read is reported as such, apart from one whose value
// differs.
void expectControl(const Step &s, const ControlView &c, std::size_t at, Failures &f) {
    const std::string &what = s.word(at);
    int a = 0, b = 0;
    auto fail = [&](const std::string &saw) { f.add(s, "but " + saw); };
    if (what == "text" && s.is("selection", at + 1)) {
        if (!number(s.word(at + 2), a) || !number(s.word(at + 3), b)) return f.add(s, "text selection needs a start and an end");
        if (c.editSelStart != a || c.editSelEnd != b)
            fail("the selection is " + std::to_string(c.editSelStart) + " " + std::to_string(c.editSelEnd));
    } else if (what == "text") {
        if (at + 1 >= s.words.size()) return f.add(s, "text needs a text");
        if (c.text != s.word(at + 1)) fail("the text is " + quoted(c.text));
    } else if (what == "checked" || what == "unchecked") {
        // Only BST_CHECKED counts as checked, so a check box in the third, indeterminate state
        // passes as unchecked.
        if ((c.check == BST_CHECKED) != (what == "checked")) fail(c.check == BST_CHECKED ? "it is checked" : "it is unchecked");
    } else if (what == "enabled" || what == "disabled") {
        if (c.enabled != (what == "enabled")) fail(c.enabled ? "it is enabled" : "it is disabled");
    } else if (what == "default") {
        if (!c.isDefault) fail("it is not the default button");
    } else if (what == "selected" && s.is("none", at + 1)) {
        if (c.selection >= 0) fail("row " + std::to_string(c.selection) + " " + quoted(itemText(c, c.selection)) + " is selected");
    } else if (what == "selected" && s.is("row", at + 1)) {
        if (!number(s.word(at + 2), a)) return f.add(s, "selected row needs a number");
        if (c.selection != a) fail("the selection is row " + std::to_string(c.selection));
    } else if (what == "selected") {
        // The test for no selection is needed because itemText gives an empty text then, which
        // would match an expected empty text.
        if (c.selection < 0 || itemText(c, c.selection) != s.word(at + 1))
            fail(c.selection < 0 ? "nothing is selected" : "the selection is " + quoted(itemText(c, c.selection)));
    } else if (what == "top" && s.is("row", at + 1)) {
        if (!number(s.word(at + 2), a)) return f.add(s, "top row needs a number");
        if (c.topIndex != a) fail("the top row is " + std::to_string(c.topIndex));
    } else if (what == "count") {
        if (!number(s.word(at + 1), a)) return f.add(s, "count needs a number");
        if (static_cast<int>(c.items.size()) != a) fail("it has " + std::to_string(c.items.size()) + " items");
    } else if (what == "lines") {
        std::vector<std::string> want;
        // Only the first token of a row is compared, so an item with spaces has to be quoted. A
        // bare "|" stands for an empty item.
        for (const std::vector<Token> &row : s.rows) want.push_back(row.empty() ? std::string() : row[0].text);
        if (want != c.items) {
            std::string saw = "the lines are:";
            for (const std::string &item : c.items) saw += "\n    | " + quoted(item);
            fail(saw);
        }
    } else if (what == "position") {
        if (!number(s.word(at + 1), a)) return f.add(s, "position needs a number");
        if (c.scrollPos != a) fail("the position is " + std::to_string(c.scrollPos));
    } else if (what == "range") {
        if (!number(s.word(at + 1), a) || !number(s.word(at + 2), b)) return f.add(s, "range needs two numbers");
        if (c.scrollMin != a || c.scrollMax != b)
            fail("the range is " + std::to_string(c.scrollMin) + " " + std::to_string(c.scrollMax));
    } else {
        f.add(s, "unknown expectation " + quoted(what));
    }
}

// A help call as the words of the help step that announces it.
std::vector<Token> helpWords(const char *file, UINT command, ULONG_PTR data) {
    std::vector<Token> words = {{"help", false}, {file, true}};
    if (command == HELP_KEY) {
        words.push_back({"key", false});
        // For HELP_KEY the data is a pointer to the keyword; null is written as an empty text. For
        // the other commands it is written as a number or left out.
        words.push_back({data ? reinterpret_cast<const char *>(data) : "", true});
    } else if (command == HELP_CONTEXT) {
        words.push_back({"context", false});
        words.push_back({std::to_string(data), false});
    } else if (command == HELP_QUIT) {
        words.push_back({"quit", false});
    } else {
        words.push_back({"command", false});
        words.push_back({std::to_string(command), false});
        words.push_back({std::to_string(data), false});
    }
    return words;
}

std::string written(const std::vector<Token> &words) {
    std::string line;
    for (const Token &t : words) line += (line.empty() ? "" : " ") + (t.quoted ? "\"" + t.text + "\"" : t.text);
    return line;
}

}  // namespace

// On success next is the first word after the control: for click 12 "OK" with at 1 it is 3 when a
// label is allowed, and 2 when not. A label is checked against the control's text, so a scenario
// that names the wrong control fails here. Null means that the failure has been recorded already.
// The pointer refers into view and is good only while its controls stay unchanged.
const ControlView *pNamedControl(const DialogView &view, const Step &s, std::size_t at, bool labelAllowed,
                                 std::size_t &next, Failures &f) {
    int id = 0;
    if (!number(s.word(at), id)) {
        f.add(s, "a control is named by its id");
        return nullptr;
    }
    next = at + 1;
    const ControlView *found = nullptr;
    for (const ControlView &c : view.controls)
        if (c.id == id && found == nullptr) found = &c;
    if (found == nullptr) {
        f.add(s, "the dialog has no control " + std::to_string(id));
        return nullptr;
    }
    if (labelAllowed && next < s.words.size() && s.words[next].quoted) {
        if (found->text != s.words[next].text) {
            f.add(s, "control " + std::to_string(id) + " shows " + quoted(found->text));
            return nullptr;
        }
        ++next;
    }
    return found;
}

// These verbs are the ones bActionOf reads; a new verb has to be added in both places.
bool bIsAction(const Step &s) {
    for (const char *verb : {"click", "double-click", "type", "choose", "key", "focus", "scroll", "close"})
        if (s.is(verb)) return true;
    return false;
}

// False means that the reason has been added to f and a must not be played. For the verbs that
// name a control, a form counts only if it uses up all words: with a word too many no return is
// taken, and the step ends at the failure below.
bool bActionOf(const Step &s, const DialogView &view, DesktopAction &a, Failures &f) {
    a = DesktopAction{};
    a.menu = withAlt(s);
    std::size_t n = wordCount(s);
    std::size_t next = 0;
    if (s.is("close")) {
        a.kind = ACTION_CLOSE;
        a.window = view.window;
        return true;
    }
    // A quoted key is a character to type, an unquoted one a name from keys(): key "a" against key
    // Tab. This has to be tested before the names.
    if (s.is("key") && n == 2 && s.words[1].quoted) {
        if (s.word(1).size() != 1) {
            f.add(s, "a typed key is one character");
            return false;
        }
        a.kind = ACTION_CHARACTER;
        // Through unsigned char, so a character above 127 does not become a negative number where
        // char is signed.
        a.key = static_cast<unsigned char>(s.word(1)[0]);
        return true;
    }
    if (s.is("key")) {
        std::string name = s.word(1);
        // Shift+Tab becomes shift with the name Tab, which is then looked up like a plain key; the
        // prefix is 6 characters long.
        if (name.starts_with("Shift+")) {
            a.shift = true;
            name = name.substr(6);
        }
        auto it = keys().find(name);
        if (it == keys().end() || n != 2) {
            f.add(s, "unknown key " + quoted(s.word(1)));
            return false;
        }
        a.kind = ACTION_KEY;
        a.key = it->second;
        return true;
    }
    bool textual = s.is("type") || s.is("choose");
    // For type and choose a single quoted text is the one to enter or pick, not a label. With two,
    // as in type 12 "Old" "New", the first is the label to check and the second the text, so
    // labels are allowed only then.
    bool twoTexts = textual && n >= 4 && s.words[2].quoted && s.words[3].quoted;
    const ControlView *c = pNamedControl(view, s, 1, !textual || twoTexts, next, f);
    if (c == nullptr) return false;
    a.window = c->window;
    if (s.is("click") || s.is("focus")) {
        a.kind = s.is("click") ? ACTION_CLICK : ACTION_FOCUS;
        // n leaves out a trailing "with alt", so that ending does not count as a word too many.
        if (next == n) return true;
    } else if (s.is("double-click")) {
        a.kind = ACTION_DOUBLE_CLICK;
        if (next == n) return true;
        // In "double-click 12 row 3" next is 2 and n is 4, so row and its number are exactly what
        // is left.
        if (s.is("row", next) && next + 2 == n && number(s.word(next + 1), a.index)) return true;
    } else if (s.is("type")) {
        a.kind = ACTION_TYPE;
        if (next + 1 == n && s.words[next].quoted) {
            a.text = s.word(next);
            return true;
        }
    } else if (s.is("choose")) {
        a.kind = ACTION_CHOOSE;
        if (next + 1 == n && s.words[next].quoted) {
            a.text = s.word(next);
            return true;
        }
        if (s.is("row", next) && next + 2 == n && number(s.word(next + 1), a.index)) return true;
    } else if (s.is("scroll")) {
        a.kind = ACTION_SCROLL;
        if (next + 2 == n && scrollPart(s, next, a)) return true;
    }
    f.add(s, "cannot read this action");
    return false;
}

// The words dialog, dialogs and focus are tested first, because any other word 1 is read as a
// control id.
void vCheckExpectation(const Step &s, const DialogView &view, Failures &f) {
    if (s.is("dialog", 1)) {
        if (dialogTitle(view) != s.word(2)) f.add(s, "but the active dialog is " + quoted(dialogTitle(view)));
        return;
    }
    if (s.is("dialogs", 1)) {
        int n = 0;
        if (!number(s.word(2), n)) return f.add(s, "dialogs needs a number");
        // The count is asked for at this moment, while the other expectations look at the view
        // passed in.
        if (PortableDialogCount() != n) f.add(s, "but " + std::to_string(PortableDialogCount()) + " are open");
        return;
    }
    if (s.is("focus", 1)) {
        std::size_t next = 0;
        const ControlView *c = pNamedControl(view, s, 2, true, next, f);
        // A null control was reported by pNamedControl, so nothing is added for it here.
        if (c && !c->focused) {
            std::string on = "nothing";
            for (const ControlView &other : view.controls)
                if (other.focused) on = "control " + std::to_string(other.id);
            f.add(s, "but the focus is on " + on);
        }
        return;
    }
    std::size_t next = 0;
    const ControlView *c = pNamedControl(view, s, 1, true, next, f);
    // next now stands behind the id and the label, if there was one, where the expected property
    // begins.
    if (c) expectControl(s, *c, next, f);
}

void vCheckHelpCall(DialogScript &p, const char *file, UINT command, ULONG_PTR data) {
    const Step *s = p.current();
    std::vector<Token> call = helpWords(file, command, data);
    // A call that comes when the script is finished or waits at another kind of step is reported
    // and leaves the script where it is.
    if (s == nullptr || !s->is("help")) {
        p.failures.add("an unexpected help call: " + written(call));
        return;
    }
    // The help step is used up even if the call differs, so one wrong call gives one failure and
    // the steps after it can still be played.
    ++p.next;
    // Unequal lengths stop the loop before it indexes past the shorter one. Quoting counts as well
    // as the text: context 12 does not match context "12".
    bool same = call.size() == s->words.size();
    for (std::size_t i = 0; same && i < call.size(); ++i) same = call[i].text == s->words[i].text && call[i].quoted == s->words[i].quoted;
    if (!same) p.failures.add(*s, "but the call was: " + written(call));
}

void vFinishScript(DialogScript &script) {
    // Only the first step left is reported, as its message covers those after it. A null current
    // step means that the script was played to its end.
    if (const Step *left = script.current())
        script.failures.add(*left, "but the dialogs have closed (this and the following dialog steps were not played)");
}
