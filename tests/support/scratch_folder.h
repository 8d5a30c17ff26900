// A fresh temporary folder for one test, removed with everything in it when
// the test ends.
#ifndef MAIHQ7_TESTS_SCRATCH_FOLDER_H
#define MAIHQ7_TESTS_SCRATCH_FOLDER_H

#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &path() const { return path_; }
    // The folder followed by "/" and name.
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    // The names in the folder, sorted (so a test sees what a save left).
    std::vector<std::string> entries() const;

private:
    std::string path_;
};

#endif
