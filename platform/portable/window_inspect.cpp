// What a desktop sees of the open dialogs: every control as it stands.
#include "platform/portable/window_system.h"

namespace {

bool isPushButton(const Window &c) {
    // The button type is a number in the low style bits, so other bits such as WS_TABSTOP must be
    // masked off before comparing.
    DWORD type = c.style & BS_TYPEMASK;
    return c.kind == CONTROL_BUTTON && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The button Enter would press: the focused push button, else the
// dialog's default one.
HWND defaultButton(const Window &d) {
    Window *f = pFindWindow(d.focus);
    // A focus that is null, stale or on the dialog itself falls through to the default id.
    if (f && f != &d && isPushButton(*f)) return d.focus;
    return d.defaultId ? GetDlgItem(d.handle, d.defaultId) : nullptr;
}

ControlView viewOf(const Window &d, const Window &c, HWND def) {
    ControlView v{};
    v.window = c.handle;
    v.kind = c.kind;
    v.className = pControlClassName(c.kind);
    v.style = c.style;
    v.id = c.id;
    v.units = c.units;
    // Stays relative to the dialog: with the dialog at left 100 and a control at 10, this gives 10
    // where GetWindowRect gives 110.
    v.pixels = c.rect;
    v.text = c.text;
    v.enabled = c.enabled;
    v.visible = c.visible;
    v.focused = d.focus == c.handle;
    v.isDefault = def == c.handle;
    v.check = c.check;
    for (const ListItem &item : c.items) v.items.push_back(item.text);
    v.selection = c.selection;
    v.topIndex = c.topIndex;
    // Combo boxes also hold items but report 0 rows here.
    v.visibleRows = c.kind == CONTROL_LISTBOX ? iVisibleRows(c) : 0;
    v.tabStops = c.tabStops;
    v.editSelStart = c.selStart;
    v.editSelEnd = c.selEnd;
    v.scrollMin = c.scrollMin;
    v.scrollMax = c.scrollMax;
    v.scrollPos = c.scrollPos;
    return v;
}

}  // namespace

int PortableDialogCount(void) { return static_cast<int>(OpenDialogs().size()); }

// Index 0 is the dialog opened first; the last index is the one GetActiveWindow returns.
HWND PortableDialogAt(int index) {
    const std::vector<HWND> &open = OpenDialogs();
    return index >= 0 && index < static_cast<int>(open.size()) ? open[static_cast<std::size_t>(index)] : nullptr;
}

// On false the caller's view is left untouched, since every check precedes the first write.
bool PortableInspectDialog(HWND dialog, DialogView *view) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr || d->kind != CONTROL_DIALOG || view == nullptr) return false;
    *view = DialogView{};
    view->window = dialog;
    view->owner = d->owner;
    view->enabled = d->enabled;
    view->title = d->text;
    view->units = d->units;
    view->pixels = d->rect;
    HWND def = defaultButton(*d);
    // Controls keep template order, but a child missing from the table is skipped, so positions
    // can differ from those in children.
    for (HWND child : d->children)
        if (Window *c = pFindWindow(child)) view->controls.push_back(viewOf(*d, *c, def));
    return true;
}
