/*
 * The answers of a pure function of a name, kept for the names asked
 * again: every request of a run asks the same questions of the installed
 * families, and most names of a document come more than once.  One table
 * per function and thread; a table that reaches its bound starts over, so
 * that a process mapping document after document stays small.
 */
#ifndef SUBSTITUTE_NAME_ANSWERS_H
#define SUBSTITUTE_NAME_ANSWERS_H

#include <cstddef>
#include <string>
#include <unordered_map>

constexpr std::size_t NAME_ANSWERS_LIMIT = 1u << 14;

template <typename Answer>
using NameAnswers = std::unordered_map<std::string, Answer>;

/* answer(name), from the table when it was asked before. */
template <typename Answer, typename Work>
Answer AnswerOfName(NameAnswers<Answer> &answers, const std::string &name, Work answer) {
    if (auto kept = answers.find(name); kept != answers.end()) return kept->second;
    if (answers.size() >= NAME_ANSWERS_LIMIT) answers.clear();
    return answers.emplace(name, answer(name)).first->second;
}

#endif
