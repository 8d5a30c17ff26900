// maimap's dialogs in a real terminal: tmux runs maimap in a shell, 80 x 24,
// the test types keys with send-keys and reads the screen with
// capture-pane.  Each test has its own tmux server (its own socket), which
// it kills at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/scratch_folder.h"
#include "support/shell_text.h"
#include "support/truetype_writer.h"

namespace fs = std::filesystem;

namespace {

// Runs a command; its standard output, and its exit code in *code.
std::string Output(const std::string &command, int *code = nullptr) {
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = pclose(pipe);
    if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// A terminal of 80 x 24 with a shell in it, on a tmux server of its own.
class Terminal {
public:
    explicit Terminal(const std::string &folder) {
        static int made = 0;
        socket_ = "maimap-term-" + std::to_string(getpid()) + "-" + std::to_string(++made);
        tmux("new-session -d -x 80 -y 24 -c " + Quote(folder) + " " + Quote("exec env PS1='$ ' sh"));
    }
    ~Terminal() { tmux("kill-server"); }

    std::string tmux(const std::string &args) const {
        return Output("tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1");
    }
    void keys(const std::string &keys) const { tmux("send-keys " + keys); }
    // A command line typed into the shell, then Enter.
    void typeLine(const std::string &line) const {
        tmux("send-keys -l " + Quote(line));
        keys("Enter");
    }
    std::string screen() const { return tmux("capture-pane -p"); }
    // Waits (at most 30 s) until the screen shows the text.
    bool waitFor(const std::string &text, std::chrono::milliseconds patience = std::chrono::seconds(30)) const {
        auto until = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < until) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Types keys, then waits for what they bring up.
    bool press(const std::string &k, const std::string &then,
               std::chrono::milliseconds patience = std::chrono::seconds(30)) const {
        keys(k);
        return waitFor(then, patience);
    }

private:
    std::string socket_;
};

// In the open results dialog: Maihq Serif for the selected row, the first
// font with M in the substitute field, made permanent, kept with OK and
// saved.
void KeepMaihqSerifForTheSelectedRow(const Terminal &t) {
    t.keys("M-s");
    for (int i = 0; i < 4 && !t.press("m", "[Maihq Serif", std::chrono::seconds(2)); ++i) {
    }
    ASSERT_TRUE(t.waitFor("[Maihq Serif")) << t.screen();
    ASSERT_TRUE(t.press("M-p", "(o) Permanent")) << t.screen();
    ASSERT_TRUE(t.press("Enter", "Save changes to your font matching exceptions file?")) << t.screen();
    ASSERT_TRUE(t.press("y", "EXIT=0")) << t.screen();
}

class MaimapTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(fonts());
        ASSERT_TRUE(WriteSansAndSerifFonts(fonts()));
    }
    std::string fonts() const { return folder.file("fonts"); }
    std::string settings() const { return folder.file("vomr10.bin"); }

    // The maimap command line, with the test's settings file.
    std::string maimap(const std::string &args) const {
        return Quote(MAIMAP_BINARY) + " --settings " + Quote(settings()) + " " + args;
    }
    // maimap run outside the terminal (in a session of its own, without a
    // controlling terminal), its standard output.
    std::string run(const std::string &args, int *code = nullptr) const {
        return Output("setsid -w " + maimap(args) + " </dev/null 2>&1", code);
    }
    // maimap run in the terminal's shell, its exit code shown after it.
    void start(const Terminal &t, const std::string &args) const {
        t.typeLine("sh -c 'echo $$ >maimap.pid; exec \"$@\"' maimap " + maimap(args) + "; echo EXIT=$?");
    }
    pid_t maimapPid() const { return static_cast<pid_t>(std::atoi(ReadFile(folder.file("maimap.pid")).c_str())); }
    std::string review() const { return "map --review --fonts-dir " + Quote(fonts()) + " Helvetica Times"; }
    std::string edit() const { return "prefs edit --fonts-dir " + Quote(fonts()); }

    ScratchFolder folder;
};

// A substitute overridden, made permanent and kept as an exception: the
// table after the dialog shows it, the settings file holds it and a plain
// map uses it.
TEST_F(MaimapTerminal, ReviewKeepsAnOverrideAsAnException) {
    Terminal t(folder.path());
    start(t, review());
    ASSERT_TRUE(t.waitFor("Font Matching Results")) << t.screen();
    // Row 0 is Helvetica.
    ASSERT_NO_FATAL_FAILURE(KeepMaihqSerifForTheSelectedRow(t));
    std::string after = t.screen();
    EXPECT_NE(after.find("Helvetica"), std::string::npos) << after;
    EXPECT_NE(after.find("Maihq Serif"), std::string::npos) << after;
    EXPECT_NE(after.find("chosen in the results dialog"), std::string::npos) << after;

    int code = -1;
    std::string listed = run("exceptions list", &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(listed.find("Maihq Serif"), std::string::npos) << listed;
    std::string mapped = run("map --fonts-dir " + Quote(fonts()) + " Helvetica", &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(mapped.find("Maihq Serif"), std::string::npos) << mapped;
    EXPECT_NE(mapped.find("exception"), std::string::npos) << mapped;
}

// While a review is open, every other command on the same settings runs at
// once (timeout turns a wait into a failure), and the review's exception is
// saved into the file as those commands left it.
TEST_F(MaimapTerminal, AnOpenReviewLetsOtherCommandsRunAndKeepsTheirChanges) {
    Terminal t(folder.path());
    start(t, review());
    ASSERT_TRUE(t.waitFor("Font Matching Results")) << t.screen();
    int code = -1;
    Output("timeout 60 " + maimap("map --fonts-dir " + Quote(fonts()) + " Helvetica") + " </dev/null 2>&1", &code);
    EXPECT_EQ(code, 0) << "a reading command";
    std::string added = Output("timeout 60 " + maimap("exceptions add --force Other 'Maihq Sans'") + " </dev/null 2>&1", &code);
    EXPECT_EQ(code, 0) << "a changing command: " << added;

    ASSERT_NO_FATAL_FAILURE(KeepMaihqSerifForTheSelectedRow(t));
    std::string listed = run("exceptions list", &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(listed.find("Other "), std::string::npos) << "the change made meanwhile:\n" << listed;
    EXPECT_NE(listed.find("Maihq Serif"), std::string::npos) << "the review's:\n" << listed;
}

// A change that has to wait for another one says so at the terminal, then
// goes on once the lock is free.
TEST_F(MaimapTerminal, AChangeThatWaitsSaysSo) {
    ASSERT_EQ(run("exceptions add --force First 'Maihq Serif'").find("maimap:"), std::string::npos);
    const int lock = ::open((settings() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    Terminal t(folder.path());
    start(t, "exceptions add --force Second 'Maihq Sans'");
    EXPECT_TRUE(t.waitFor("maimap: waiting for another maimap command to finish with the settings file")) << t.screen();
    ::close(lock);
    ASSERT_TRUE(t.waitFor("EXIT=0")) << t.screen();
    EXPECT_NE(run("exceptions list").find("Second "), std::string::npos);
}

// Changes in the preferences dialog and a spelling rule kept with OK in the
// dialog behind it, then Cancel: the settings file is not touched.
TEST_F(MaimapTerminal, PreferencesCancelledLeaveTheFileAsItWas) {
    ASSERT_EQ(run("prefs set tolerance=40").find("maimap:"), std::string::npos);
    std::string before = ReadFile(settings());
    ASSERT_FALSE(before.empty());
    Terminal t(folder.path());
    start(t, edit());
    ASSERT_TRUE(t.waitFor("Font Matching Preferences")) << t.screen();
    ASSERT_TRUE(t.waitFor("tolerance: 40")) << t.screen();
    t.keys("M-t");
    ASSERT_TRUE(t.press("End", "tolerance: 100")) << t.screen();
    ASSERT_TRUE(t.press("M-s", "Alternate Spellings")) << t.screen();
    ASSERT_TRUE(t.press("M-a", "Add Alternate Spelling")) << t.screen();
    t.tmux("send-keys -l Courier");
    t.keys("Tab");
    t.tmux("send-keys -l 'Courier Std'");
    ASSERT_TRUE(t.waitFor("Courier Std")) << t.screen();
    ASSERT_TRUE(t.press("Enter", "Lubalin Graph")) << t.screen();  // the add dialog no longer covers the list
    EXPECT_NE(t.screen().find("Courier Std"), std::string::npos) << t.screen();
    // The focus is back on Add...: back over Cancel to OK, which becomes
    // the default button.
    t.keys("BTab");
    ASSERT_TRUE(t.press("BTab", "<   OK    >")) << t.screen();
    ASSERT_TRUE(t.press("Enter", "Font Matching Preferences")) << t.screen();
    ASSERT_TRUE(t.press("Escape", "EXIT=0")) << t.screen();
    EXPECT_EQ(ReadFile(settings()), before);
}

// OK after a change saves it.
TEST_F(MaimapTerminal, PreferencesKeptWithOkAreSaved) {
    Terminal t(folder.path());
    start(t, edit());
    ASSERT_TRUE(t.waitFor("Font Matching Preferences")) << t.screen();
    t.keys("M-t");
    ASSERT_TRUE(t.press("End", "tolerance: 100")) << t.screen();
    ASSERT_TRUE(t.press("Enter", "EXIT=0")) << t.screen();
    std::string shown = run("prefs");
    EXPECT_NE(shown.find("tolerance       100"), std::string::npos) << shown;
}

// F10 then Enter in the spellings add dialog is OK with the menu key held:
// the add, spellings and preferences dialogs all close with OK, and the
// rule is saved.
TEST_F(MaimapTerminal, CloseChainFromTheSpellingsAddDialog) {
    Terminal t(folder.path());
    start(t, edit());
    ASSERT_TRUE(t.waitFor("Font Matching Preferences")) << t.screen();
    ASSERT_TRUE(t.press("M-s", "Alternate Spellings")) << t.screen();
    ASSERT_TRUE(t.press("M-a", "Add Alternate Spelling")) << t.screen();
    t.tmux("send-keys -l 'Maihq Sans'");
    t.keys("M-m");
    t.tmux("send-keys -l 'Maihq Helvetica'");
    ASSERT_TRUE(t.waitFor("Maihq Helvetica")) << t.screen();
    ASSERT_TRUE(t.press("F10", "F10: Enter is OK")) << t.screen();
    ASSERT_TRUE(t.press("Enter", "EXIT=0")) << t.screen();
    std::string listed = run("spellings list");
    EXPECT_NE(listed.find("Maihq Helvetica"), std::string::npos) << listed;
}

// The row of a table listing whose first column is the name.
std::string LineOf(const std::string &listing, const std::string &name) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + "  ", 0) == 0) return line;
    return "";
}

// Rows that ask for one family show the face each asks for, and an
// override kept on one of them is the family's exception, as the library
// looks exceptions up; an exception the table had under the face's name
// stays as it was.
TEST_F(MaimapTerminal, RowsOfOneFamilyShowTheirFaces) {
    ASSERT_EQ(run("exceptions add --force 'Helvetica Bold' 'Maihq Sans'").find("maimap:"), std::string::npos);
    Terminal t(folder.path());
    start(t, "map --review --fonts-dir " + Quote(fonts()) + " Helvetica 'Helvetica Bold' Times");
    ASSERT_TRUE(t.waitFor("Font Matching Results")) << t.screen();
    std::string screen = t.screen();
    EXPECT_NE(screen.find("Helvetica Bold  "), std::string::npos) << screen;
    EXPECT_NE(screen.find("Helvetica Regular  "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Times  "), std::string::npos) << "a family asked for once keeps its name\n" << screen;
    EXPECT_EQ(screen.find(" Times Regular"), std::string::npos) << screen;
    // Row 0 is Helvetica Bold.
    ASSERT_NO_FATAL_FAILURE(KeepMaihqSerifForTheSelectedRow(t));
    int code = -1;
    std::string listed = run("exceptions list", &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(LineOf(listed, "Helvetica").find("Maihq Serif"), std::string::npos) << listed;
    EXPECT_NE(LineOf(listed, "Helvetica Bold").find("Maihq Sans"), std::string::npos) << listed;
    std::string mapped = run("map --fonts-dir " + Quote(fonts()) + " 'Helvetica Bold'", &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(mapped.find("exception"), std::string::npos) << mapped;
}

// The review draws on the terminal while its output goes to a file or a
// pipe: every label of the dialog stands whole, Help shows its text in a
// box, and the table reaches the file without a byte of the screen.
TEST_F(MaimapTerminal, ReviewWithItsOutputRedirected) {
    for (const char *redirect : {" >out.txt", " | tail -n 40 >out.txt"}) {
        SCOPED_TRACE(redirect);
        fs::remove(folder.file("out.txt"));
        Terminal t(folder.path());
        start(t, review() + redirect);
        ASSERT_TRUE(t.waitFor("Font Matching Results")) << t.screen();
        std::string screen = t.screen();
        for (const char *label : {"Missing font:", "Substituted font:      Status:", "Substituted font: [", ") Temporary ( ) Permanent|",
                                  "<   OK   >", "[Help... ]"})
            EXPECT_NE(screen.find(label), std::string::npos) << label << "\n" << screen;
        ASSERT_TRUE(t.press("M-h", "Each row is a font")) << t.screen();
        EXPECT_EQ(t.screen().find("Help file not found"), std::string::npos) << t.screen();
        ASSERT_TRUE(t.press("Enter", "Font Matching Results")) << t.screen();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (t.screen().find("Each row is a font") != std::string::npos && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(t.press("Escape", "EXIT=0")) << t.screen();
        std::string out = ReadFile(folder.file("out.txt"));
        EXPECT_NE(out.find("Helvetica"), std::string::npos) << out;
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    }
}

// The preferences dialog: no label cut, and Help shows its text.
TEST_F(MaimapTerminal, PreferencesLabelsAndHelp) {
    Terminal t(folder.path());
    start(t, edit());
    ASSERT_TRUE(t.waitFor("Font Matching Preferences")) << t.screen();
    std::string screen = t.screen();
    for (const char *label : {"Allow font matching", "Show mapping results", "Substitution tolerance:", "Default font:",
                              "[Spellings...]", "[Exceptions...]", "Help..."})
        EXPECT_NE(screen.find(label), std::string::npos) << label << "\n" << screen;
    ASSERT_TRUE(t.press("M-h", "Substitution tolerance: how far")) << t.screen();
    ASSERT_TRUE(t.press("Enter", "Allow font matching")) << t.screen();
    ASSERT_TRUE(t.press("Escape", "EXIT=0")) << t.screen();
}

// The column where the results dialog's frame begins on the screen.
size_t FrameColumn(const std::string &screen) {
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find("+----");
        if (at != std::string::npos) return at;
    }
    return std::string::npos;
}

// A resize redraws the dialog, centred in the new size, and it stays in use.
TEST_F(MaimapTerminal, ResizeRedrawsTheOpenDialog) {
    Terminal t(folder.path());
    start(t, review());
    ASSERT_TRUE(t.waitFor("Font Matching Results")) << t.screen();
    EXPECT_EQ(FrameColumn(t.screen()), 2u) << t.screen();
    t.tmux("resize-window -x 100 -y 30");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (FrameColumn(t.screen()) != 12u && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(FrameColumn(t.screen()), 12u) << t.screen();
    EXPECT_NE(t.screen().find("Font Matching Results"), std::string::npos);
    // Too small for the dialog: it is kept inside the terminal.
    t.tmux("resize-window -x 60 -y 20");
    until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (FrameColumn(t.screen()) != 0u && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(FrameColumn(t.screen()), 0u) << t.screen();
    t.tmux("resize-window -x 80 -y 24");
    until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (FrameColumn(t.screen()) != 2u && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(FrameColumn(t.screen()), 2u) << t.screen();
    ASSERT_TRUE(t.press("Escape", "EXIT=0")) << t.screen();
    // A review that keeps nothing writes nothing.
    EXPECT_FALSE(fs::exists(settings()));
}

// An Escape that arrives together with a resize still closes the dialog:
// the resize that follows it at once is not taken for an Alt combination.
TEST_F(MaimapTerminal, EscapeDuringAResizeIsNotLost) {
    Terminal t(folder.path());
    start(t, review());
    ASSERT_TRUE(t.waitFor("Font Matching Results")) << t.screen();
    t.tmux("send-keys Escape \\; resize-window -x 100 -y 30");
    EXPECT_TRUE(t.waitFor("EXIT=0", std::chrono::seconds(10))) << t.screen();
}

// maimap killed while a dialog is open: the terminal is given back as it
// was, the process dies of the signal, the settings file is untouched.
TEST_F(MaimapTerminal, KilledWithADialogOpenGivesTheTerminalBack) {
    ASSERT_EQ(run("prefs set tolerance=40").find("maimap:"), std::string::npos);
    std::string before = ReadFile(settings());
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        Terminal t(folder.path());
        t.typeLine("stty -g >stty.before; echo REA''DY");
        ASSERT_TRUE(t.waitFor("READY")) << t.screen();
        start(t, review());
        ASSERT_TRUE(t.waitFor("Font Matching Results")) << t.screen();
        // A change made in the dialog, never saved.
        ASSERT_TRUE(t.press("M-p", "(o) Permanent")) << t.screen();
        pid_t pid = maimapPid();
        ASSERT_EQ(kill(pid, sig), 0);
        // The shell gives up its command line when its command dies of
        // SIGINT; of the others it tells.
        if (sig != SIGINT) {
            EXPECT_TRUE(t.waitFor("EXIT=" + std::to_string(128 + sig))) << t.screen();
        }
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (kill(pid, 0) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_NE(kill(pid, 0), 0);
        t.typeLine("stty -g >stty.after; cmp stty.before stty.after && echo TERMINAL-AS''-BEFORE");
        EXPECT_TRUE(t.waitFor("TERMINAL-AS-BEFORE")) << t.screen();
        EXPECT_EQ(t.screen().find("Font Matching Results"), std::string::npos) << t.screen();
        EXPECT_EQ(ReadFile(settings()), before);
    }
}

// Without a usable terminal the dialog commands say so in one line, exit
// with 1 and change nothing.
TEST_F(MaimapTerminal, WithoutATerminalNothingIsShownOrChanged) {
    ASSERT_EQ(run("prefs set tolerance=40").find("maimap:"), std::string::npos);
    std::string before = ReadFile(settings());
    for (const std::string &args : {review(), edit()}) {
        int code = -1;
        std::string out = run(args, &code);
        EXPECT_EQ(code, 1) << args;
        EXPECT_EQ(out, std::string("maimap: ") + (args == edit() ? "prefs edit" : "map --review") +
                           " shows a dialog and needs a terminal: there is no controlling terminal\n");
    }
    // In a terminal, but with a terminal type that cannot be used.
    Terminal t(folder.path());
    const std::pair<const char *, const char *> kinds[] = {
        {"dumb", "the terminal in TERM cannot place the cursor"},
        {"no-such-terminal", "unknown terminal type in TERM"},
        {"", "TERM is not set"},
    };
    for (const auto &[type, why] : kinds) {
        std::string err = folder.file("err.txt");
        t.typeLine("TERM=" + std::string(type) + " " + maimap(edit()) + " 2>" + Quote(err) + "; echo EXIT=$?; echo DONE''-" + type);
        ASSERT_TRUE(t.waitFor("DONE-" + std::string(type) + "\n")) << t.screen();
        EXPECT_EQ(ReadFile(err), std::string("maimap: prefs edit shows a dialog and needs a terminal: ") + why + "\n");
        t.typeLine("clear");
    }
    EXPECT_EQ(ReadFile(settings()), before);
}

// The README's picture of the review dialog is the generated one.
TEST(MaimapTerminalReadme, ShowsTheGeneratedReviewPicture) {
    std::string readme = ReadFile(std::string(MAIHQ7_SOURCE_DIR) + "/README.md");
    std::string picture = ReadFile(std::string(MAIHQ7_SOURCE_DIR) + "/docs/dialogs/results_in_use.txt");
    ASSERT_FALSE(picture.empty());
    std::string frame = picture.substr(0, picture.find("focus:"));
    EXPECT_NE(readme.find(frame), std::string::npos);
}

}  // namespace
