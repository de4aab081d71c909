#include "engine/forget_learning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/base_files.h"
#include "engine/engine_fixture.h"

namespace sob::testing {
namespace {

using Lines = std::vector<std::string>;
using Kind = ForgetOutcome::Kind;

// A keyword file where the program's question has a line of its own, with a
// branch line under it that must follow it again once it is back in place.
const Lines keywordsBefore = {"Фразы программы", "КАК ТЕБЯ ЗОВУТ?^Меня зовут Собеседник.;",
                              "_ВАСЯ^Приятно познакомиться.;", "ПОКА^До свидания.;@"};
// The same after the user answered «вася» to «Как тебя зовут?».
const Lines keywordsAfter = {"Фразы программы", "_ВАСЯ^Приятно познакомиться.;",
                             "ПОКА^До свидания.;@", "ВАСЯ.^",
                             "КАК ТЕБЯ ЗОВУТ?^Меня зовут Собеседник.;Вася.;"};
const Lines questionsBefore = {"Не знаю.", "Угадай."};
const Lines questionsAfter = {"Не знаю.", "Угадай.", "Вася."};
const Lines statements = {"Понятно.", "Интересно."};

struct Outcome {
    Kind kind;
    std::string file;
    std::string text;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "{" << static_cast<int>(o.kind) << ", " << o.file << ", " << o.text << "}";
}

class ForgetLearningTest : public EngineTest {
protected:
    ForgetLearningTest() {
        writeBase(baseFiles::keywords, keywordsBefore);
        state.PreviousReply = w("Как тебя зовут?");
    }

    // The user answers the program's question: every kind of learning.
    void answerTheQuestion() {
        say("вася", {ignoreLength, 1, noRemark});
        ASSERT_EQ(baseEntries(baseFiles::keywords), keywordsAfter);
        ASSERT_EQ(baseEntries(baseFiles::questionReplies), questionsAfter);
    }

    // Runs the command as the front end does: through the dispatcher, so a
    // failure goes to the error box. The outcomes as UTF-8.
    std::vector<Outcome> forget() {
        std::vector<ForgetOutcome> outcomes;
        tp.user([&] { forgetLastLearning(state, scratch, replyLists, outcomes); });
        std::vector<Outcome> result;
        for (const ForgetOutcome& o : outcomes) result.push_back({o.kind, u(o.file), u(o.text)});
        return result;
    }

    void expectBase(const Lines& keywords, const Lines& questions) {
        EXPECT_EQ(baseEntries(baseFiles::keywords), keywords);
        EXPECT_EQ(baseEntries(baseFiles::questionReplies), questions);
        EXPECT_EQ(baseEntries(baseFiles::statementReplies), statements);
    }
};

TEST_F(ForgetLearningTest, TakesBackTheAlternativeTheKeyAndTheListEntryAndPutsTheLineBack) {
    answerTheQuestion();

    EXPECT_EQ(forget(), (std::vector<Outcome>{
                            {Kind::AlternativeRemoved, "Base\\Words.Dat", "Вася."},
                            {Kind::KeyRemoved, "Base\\Words.Dat", "ВАСЯ."},
                            {Kind::EntryRemoved, "Base\\W1.Dat", "Вася."},
                        }));
    // The line is back above its branch line, as it was before the turn.
    expectBase(keywordsBefore, questionsBefore);
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(state.lastLearnt.forgotten);

    // A second time there is nothing left to take back.
    EXPECT_TRUE(forget().empty());
    expectBase(keywordsBefore, questionsBefore);
}

TEST_F(ForgetLearningTest, ATurnThatLearntNothingLeavesNothingToForget) {
    answerTheQuestion();
    // A keyword reply learns nothing, and the turn replaces the record: what
    // the turn before learnt stays learnt.
    say("пока", {ignoreLength, 0, noRemark});
    EXPECT_TRUE(state.lastLearnt.empty());
    EXPECT_FALSE(state.lastLearnt.forgotten);

    EXPECT_TRUE(forget().empty());
    EXPECT_FALSE(state.lastLearnt.forgotten);
    expectBase(keywordsAfter, questionsAfter);
}

TEST_F(ForgetLearningTest, AKeyThatReceivedItsOwnPhraseGoesWhole) {
    // The program said «Привет!» and the user says it back: the new key line
    // at once receives the phrase as its reply.
    writeBase(baseFiles::keywords, {"Фразы программы", "ПОКА^До свидания.;@"});
    state.PreviousReply = w("Привет!");
    say("привет!", {ignoreLength, 0, noRemark});
    ASSERT_EQ(baseEntries(baseFiles::keywords),
              (Lines{"Фразы программы", "ПОКА^До свидания.;@", "ПРИВЕТ!^Привет!;"}));

    EXPECT_EQ(forget(), (std::vector<Outcome>{
                            {Kind::AlternativeRemoved, "Base\\Words.Dat", "Привет!"},
                            {Kind::KeyRemoved, "Base\\Words.Dat", "ПРИВЕТ!"},
                            {Kind::EntryRemoved, "Base\\W2.Dat", "Привет!"},
                        }));
    expectBase({"Фразы программы", "ПОКА^До свидания.;@"}, questionsBefore);
}

// What another copy of the program, sharing the phrase base, did between
// the turn and the command; and what the command must then do.
struct CopyCase {
    const char* what;
    Lines keywordsByTheOtherCopy;
    Lines questionsByTheOtherCopy;
    std::vector<Outcome> outcomes;
    Lines keywords;
    Lines questions;
};

TEST_F(ForgetLearningTest, WhatAnotherCopyChangedSinceIsLeftAsItIs) {
    const Lines withAnotherReply = {"Фразы программы", "_ВАСЯ^Приятно познакомиться.;",
                                    "ПОКА^До свидания.;@", "ВАСЯ.^",
                                    "КАК ТЕБЯ ЗОВУТ?^Меня зовут Собеседник.;Вася.;Петя.;"};
    const Lines keyAnswered = {"Фразы программы", "_ВАСЯ^Приятно познакомиться.;",
                               "ПОКА^До свидания.;@", "ВАСЯ.^Привет, Вася.;",
                               "КАК ТЕБЯ ЗОВУТ?^Меня зовут Собеседник.;Вася.;"};
    // Another copy moved a line of its own up to the top meanwhile: the line
    // goes back in front of its branch line all the same.
    const Lines lineMovedAbove = {"Фразы программы",
                                  "ЗДРАВСТВУЙ^Привет.;",
                                  "_ВАСЯ^Приятно познакомиться.;",
                                  "ПОКА^До свидания.;@",
                                  "ВАСЯ.^",
                                  "КАК ТЕБЯ ЗОВУТ?^Меня зовут Собеседник.;Вася.;"};
    const CopyCase cases[] = {
        {"another reply added to the line",
         withAnotherReply,
         questionsAfter,
         {{Kind::LineChanged, "Base\\Words.Dat", "Вася."},
          {Kind::KeyRemoved, "Base\\Words.Dat", "ВАСЯ."},
          {Kind::EntryRemoved, "Base\\W1.Dat", "Вася."}},
         {"Фразы программы", "_ВАСЯ^Приятно познакомиться.;", "ПОКА^До свидания.;@",
          "КАК ТЕБЯ ЗОВУТ?^Меня зовут Собеседник.;Вася.;Петя.;"},
         questionsBefore},
        {"the new key given a reply",
         keyAnswered,
         questionsAfter,
         {{Kind::AlternativeRemoved, "Base\\Words.Dat", "Вася."},
          {Kind::KeyAnswered, "Base\\Words.Dat", "ВАСЯ."},
          {Kind::EntryRemoved, "Base\\W1.Dat", "Вася."}},
         {"Фразы программы", "КАК ТЕБЯ ЗОВУТ?^Меня зовут Собеседник.;",
          "_ВАСЯ^Приятно познакомиться.;", "ПОКА^До свидания.;@", "ВАСЯ.^Привет, Вася.;"},
         questionsBefore},
        {"a line moved above the old place, the phrase learnt again after it",
         lineMovedAbove,
         {"Не знаю.", "Угадай.", "Вася.", "Привет.", "Вася."},
         {{Kind::AlternativeRemoved, "Base\\Words.Dat", "Вася."},
          {Kind::KeyRemoved, "Base\\Words.Dat", "ВАСЯ."},
          {Kind::EntryRemoved, "Base\\W1.Dat", "Вася."}},
         {"Фразы программы", "ЗДРАВСТВУЙ^Привет.;", "КАК ТЕБЯ ЗОВУТ?^Меня зовут Собеседник.;",
          "_ВАСЯ^Приятно познакомиться.;", "ПОКА^До свидания.;@"},
         {"Не знаю.", "Угадай.", "Привет.", "Вася."}},
        {"both lines and the entry gone",
         {"Фразы программы", "ПОКА^До свидания.;@"},
         questionsBefore,
         {{Kind::LineGone, "Base\\Words.Dat", "Вася."},
          {Kind::LineGone, "Base\\Words.Dat", "ВАСЯ."},
          {Kind::EntryGone, "Base\\W1.Dat", "Вася."}},
         {"Фразы программы", "ПОКА^До свидания.;@"},
         questionsBefore},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        state = EngineState{};
        state.PreviousReply = w("Как тебя зовут?");
        transcript.clear();
        writeBase(baseFiles::keywords, keywordsBefore);
        writeBase(baseFiles::questionReplies, questionsBefore);
        answerTheQuestion();

        writeBase(baseFiles::keywords, c.keywordsByTheOtherCopy);
        writeBase(baseFiles::questionReplies, c.questionsByTheOtherCopy);
        EXPECT_EQ(forget(), c.outcomes);
        expectBase(c.keywords, c.questions);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(ForgetLearningTest, AFileThatCannotBeReadStopsTheCommandAndASecondOneFinishesIt) {
    answerTheQuestion();
    // The question list cannot be opened (a folder stands in its place).
    const std::filesystem::path list = std::filesystem::path(dir.path()) / "Base/W1.Dat";
    std::filesystem::rename(list, dir.path() + "/W1.saved");
    std::filesystem::create_directory(list);

    EXPECT_EQ(forget(), (std::vector<Outcome>{
                            {Kind::AlternativeRemoved, "Base\\Words.Dat", "Вася."},
                            {Kind::KeyRemoved, "Base\\Words.Dat", "ВАСЯ."},
                        }));
    EXPECT_EQ(errors(), Lines{"Cannot open file Base\\W1.Dat."});
    EXPECT_EQ(baseEntries(baseFiles::keywords), keywordsBefore);
    EXPECT_FALSE(state.lastLearnt.forgotten);

    std::filesystem::remove(list);
    std::filesystem::rename(dir.path() + "/W1.saved", list);
    EXPECT_EQ(forget(), (std::vector<Outcome>{{Kind::EntryRemoved, "Base\\W1.Dat", "Вася."}}));
    expectBase(keywordsBefore, questionsBefore);
    EXPECT_TRUE(state.lastLearnt.forgotten);
}

}  // namespace
}  // namespace sob::testing
