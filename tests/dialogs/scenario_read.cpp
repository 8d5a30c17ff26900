// Reading a scenario file: lines of words and quoted texts, "|" lines that
// belong to the step above them, and the four parts of a scenario.
#include <fstream>

#include "scenario.h"

// Turns the text of a scenario file into steps and sorts them into the parts a player works
// through. bReadScenario opens the path and hands the stream to bReadSteps, which trims each line,
// splits it with Tokenize and hangs the "|" rows on the step before them; the finished steps are
// then dealt out in file order. Errors travel back as a text and a false result. Looking up a word
// past the end of a step gives an empty text, so callers may ask for a word without checking the
// length.
const std::string &Step::word(std::size_t at) const {
    static const std::string none;
    return at < words.size() ? words[at].text : none;
}

void Failures::add(const Step &step, const std::string &what) {
    messages.push_back("line " + std::to_string(step.line) + ": " + step.source + "\n    " + what);
}

// An unterminated text sets error and returns the tokens before it; otherwise error is left alone,
// so it has to be empty on entry.
std::vector<Token> Tokenize(const std::string &line, std::string &error) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            for (++i;; ++i) {
                if (i >= line.size()) {
                    error = "unterminated text";
                    return tokens;
                }
                if (line[i] == '"') break;
                // A backslash followed by t gives a tab, and before another character it keeps
                // that character, so an escaped quote does not end the text.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    char c = line[++i];
                    t.text.push_back(c == 't' ? '\t' : c);
                    continue;
                }
                t.text.push_back(line[i]);
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text.push_back(line[i++]);
        }
        tokens.push_back(t);
    }
    return tokens;
}

namespace {

std::string trimmed(const std::string &s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return std::string();
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

bool bReadSteps(std::istream &in, std::vector<Step> &steps, std::string &error) {
    std::string raw;
    // Blank lines and # lines are counted too, so the number matches the file.
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        std::string tokenError;
        bool row = line[0] == '|';
        std::vector<Token> tokens = Tokenize(row ? line.substr(1) : line, tokenError);
        if (!tokenError.empty()) {
            error = "line " + std::to_string(number) + ": " + tokenError;
            return false;
        }
        if (row) {
            if (steps.empty()) {
                error = "line " + std::to_string(number) + ": a | line without a step above it";
                return false;
            }
            steps.back().rows.push_back(tokens);
            continue;
        }
        steps.push_back(Step{number, line, tokens, {}});
    }
    return true;
}

bool bReadScenario(const std::string &path, Scenario &out, std::string &error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<Step> steps;
    if (!bReadSteps(in, steps, error)) return false;
    int part = 0;  // 0 session, 1 dialog, 2 after
    for (const Step &s : steps) {
        // The part only moves forward: a second open line after the first is an ordinary dialog
        // step, and a result line before open is a session step.
        if (part == 0 && s.is("open")) {
            out.open = s;
            part = 1;
        } else if (part == 1 && s.is("result")) {
            out.result = s;
            part = 2;
        } else {
            (part == 0 ? out.session : part == 1 ? out.dialog : out.after).push_back(s);
        }
    }
    if (part != 2) {
        error = part == 0 ? "no open line" : "no result line";
        return false;
    }
    return true;
}
