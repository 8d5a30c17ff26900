// Draws the text picture of each of the library's dialog templates, as the
// dialog stands when it opens with nobody acting on it, into
// <folder>/<template id>.txt; with --check, compares instead of writing and
// fails when a picture in the folder is missing or out of date.
//
//   dialog_pictures docs/dialogs
//   dialog_pictures --check docs/dialogs
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "maihq7_desktop.h"
#include "platform/winapi.h"
#include "platform/portable/portable.h"
#include "resources/resource_ids.h"

namespace {

std::string picture;

// Nobody at the screen acts: the picture is taken the first time the modal
// loop asks for an action, and the dialog then ends.
bool takePicture(void *, HWND dialog, DesktopAction *) {
    picture = PortableDialogPicture(dialog);
    return false;
}

INT_PTR CALLBACK iBareProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

bool readFile(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: dialog_pictures [--check] FOLDER\n");
        return 2;
    }
    std::string folder = argv[argc - 1];
    Desktop desktop{};
    desktop.nextAction = takePicture;
    PortableSetDesktop(&desktop);
    int failures = 0;
    for (int id = IDD_PREFERENCES; id <= IDD_RESULTS; id++) {
        picture.clear();
        DialogBoxParamA(PortableSelfModule(), MAKEINTRESOURCEA(id), nullptr, iBareProc, 0);
        std::string path = folder + "/" + std::to_string(id) + ".txt";
        if (picture.empty()) {
            std::fprintf(stderr, "dialog_pictures: template %d cannot be shown\n", id);
            failures++;
        } else if (check) {
            std::string stored;
            if (!readFile(path, stored) || stored != picture) {
                std::fprintf(stderr, "dialog_pictures: %s is missing or out of date; the dialog now looks like:\n%s",
                             path.c_str(), picture.c_str());
                failures++;
            }
        } else {
            std::ofstream out(path, std::ios::binary);
            out << picture;
            if (!out) {
                std::fprintf(stderr, "dialog_pictures: cannot write %s\n", path.c_str());
                failures++;
            }
        }
    }
    PortableSetDesktop(nullptr);
    return failures == 0 ? 0 : 1;
}
