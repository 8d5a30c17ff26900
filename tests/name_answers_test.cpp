// The answers kept for names asked again: each the work's own answer, the
// work done once a name, and still right once the table has reached its
// bound and started over.
#include <gtest/gtest.h>

#include <string>

#include "name_answers.h"

TEST(NameAnswers, AnswersEachNameOnceAndStaysRightPastItsBound) {
    NameAnswers<size_t> answers;
    int worked = 0;
    auto length = [&](const std::string &name) {
        ++worked;
        return name.size();
    };
    EXPECT_EQ(AnswerOfName(answers, "Helvetica", length), 9u);
    EXPECT_EQ(AnswerOfName(answers, "Helvetica", length), 9u);
    EXPECT_EQ(AnswerOfName(answers, "", length), 0u);
    EXPECT_EQ(worked, 2);

    for (size_t i = 0; i < NAME_ANSWERS_LIMIT + 100; ++i) {
        const std::string name = std::string(i % 40, 'x') + std::to_string(i);
        ASSERT_EQ(AnswerOfName(answers, name, length), name.size()) << name;
        ASSERT_LE(answers.size(), NAME_ANSWERS_LIMIT);
    }
    worked = 0;
    EXPECT_EQ(AnswerOfName(answers, "Helvetica", length), 9u);
    EXPECT_EQ(worked, 1) << "a name forgotten at the start-over is worked out again";
}
