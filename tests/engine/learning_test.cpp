/*
 * Checks what a turn learns into the phrase base: new key lines in the keyword file, the user's
 * phrase added to the question or statement list, and the phrase added as an alternative to the
 * line holding the program's previous reply. Each test or case table rewrites the base files it
 * depends on and starts a fresh run. It then types a phrase with say and fixed draws, and compares
 * the reply and the base files, read back as UTF-8. The second draw picks the entry of the
 * fallback reply: for statements 0 gives "Понятно." and 1 gives "Интересно.".
 */
#include "engine/learning.h"

#include <gtest/gtest.h>

#include "engine/base_files.h"
#include "engine/engine_fixture.h"

namespace sob::testing {
namespace {

using Lines = std::vector<std::string>;

// Mirrors the keyword file the fixture constructor writes, so cases can compare against it and
// extend it with with().
const Lines defaultKeywords = {"Фразы программы", "ПРИВЕТ^Привет!;Здравствуй.;",
                               "_КАК ДЕЛА^Хорошо, а у тебя?;", "__ТОЖЕ^Вот и славно.;",
                               "ПОКА^До свидания.;Пока-пока.;@"};
const Lines defaultQuestions = {"Не знаю.", "Угадай."};
const Lines defaultStatements = {"Понятно.", "Интересно."};

// Returns a copy of lines with the extra entries appended; with(defaultQuestions, {"Вася."}) gives
// {"Не знаю.", "Угадай.", "Вася."}.
Lines with(Lines lines, std::initializer_list<std::string> more) {
    lines.insert(lines.end(), more);
    return lines;
}

class LearningTest : public EngineTest {
protected:
    // A new run of the program over the phrase base as the test wrote it.
    void startRun(const char* previousReply) {
        // Resetting the state and clearing the transcript keeps the phrases and state of an
        // earlier case in the same loop from carrying into the next one.
        state = EngineState{};
        state.PreviousReply = w(previousReply);
        transcript.clear();
    }
    void expectBase(const Lines& keywords, const Lines& questions, const Lines& statements) {
        EXPECT_EQ(baseEntries(baseFiles::keywords), keywords);
        EXPECT_EQ(baseEntries(baseFiles::questionReplies), questions);
        EXPECT_EQ(baseEntries(baseFiles::statementReplies), statements);
    }
};

TEST_F(LearningTest, TheFirstTurnLearnsOnlyAKeyForAPhraseTheListKnows) {
    struct Case {
        const char* typed;
        Lines keywords;
    };
    // With an empty previous reply no list gains an entry. Only "интересно" gains the key
    // "ИНТЕРЕСНО.^", because it equals entry 1 of the statement list; "понятно" matches only entry
    // 0, which is not counted.
    const Case cases[] = {
        {"что-то новое", defaultKeywords},
        {"интересно", with(defaultKeywords, {"ИНТЕРЕСНО.^"})},  // entry 1 of the statement list
        {"понятно", defaultKeywords},                           // entry 0 does not count as known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        startRun("");
        writeBase(baseFiles::keywords, defaultKeywords);
        // The second draw, 0, picks entry 0 of the statement list, hence the answer "Понятно." in
        // every case.
        say(c.typed, {ignoreLength, 0, noRemark});
        EXPECT_EQ(answer(), "Понятно.");
        expectBase(c.keywords, defaultQuestions, defaultStatements);
    }
}

TEST_F(LearningTest, AnAnswerBecomesAGenericReplyAKeyAndAReplyToTheProgramsLine) {
    writeBase(baseFiles::keywords, {"Фразы программы", "КАК ТЕБЯ ЗОВУТ?^",
                                    "_ВАСЯ^Приятно познакомиться.;", "ПОКА^До свидания.;@"});
    state.PreviousReply = w("Как тебя зовут?");
    say("вася", {ignoreLength, 1, noRemark});

    EXPECT_EQ(answer(), "Интересно.");  // a statement: from the statement list
    // The program asked: the answer joins the question list. The key line
    // goes second to last, the extended line moves to the end; the branch
    // line that followed it stays where it was.
    expectBase({"Фразы программы", "_ВАСЯ^Приятно познакомиться.;", "ПОКА^До свидания.;@", "ВАСЯ.^",
                "КАК ТЕБЯ ЗОВУТ?^Вася.;"},
               with(defaultQuestions, {"Вася."}), defaultStatements);
    // Written files are RTF now and read back to the same entries; the
    // statement list was only read and stays plain text.
    EXPECT_TRUE(baseBytes(baseFiles::keywords).starts_with("{\\rtf"));
    EXPECT_TRUE(baseBytes(baseFiles::questionReplies).starts_with("{\\rtf"));
    EXPECT_EQ(baseBytes(baseFiles::statementReplies), w("Понятно.\r\nИнтересно.\r\n"));

    // The next answer to the same question joins the moved line.
    state.PreviousReply = w("Как тебя зовут?");
    say("меня зовут Вася", {ignoreLength, 1, noRemark});
    // The line moved to the end by the first answer is found again, and the new phrase is appended
    // after "Вася.", so the alternatives keep the order in which they were learnt.
    EXPECT_EQ(baseEntries(baseFiles::keywords).back(), "КАК ТЕБЯ ЗОВУТ?^Вася.;Меня зовут Вася.;");
}

TEST_F(LearningTest, ThePreviousReplyDecidesTheListAndTheLineThatLearns) {
    struct Case {
        const char* name;
        Lines keywordsBefore;
        const char* previousReply;
        const char* typed;
        Lines keywordsAfter;
        Lines questionsAfter;
        Lines statementsAfter;
    };
    // "Ты кто? Я вот программа." holds a "?" inside, so the answer joins the question list. "Пока"
    // matches the ПОКА line, whose new alternative goes after the "@" mark. An empty keyword file
    // makes the first key its only line, in the header's place.
    const Case cases[] = {
        {"a question inside the line", defaultKeywords, "Ты кто? Я вот программа.", "сосед",
         with(defaultKeywords, {"СОСЕД.^"}), with(defaultQuestions, {"Сосед."}), defaultStatements},
        {"a farewell line gets its reply after the mark",
         defaultKeywords,
         "Пока",
         "ладно",
         {"Фразы программы", "ПРИВЕТ^Привет!;Здравствуй.;", "_КАК ДЕЛА^Хорошо, а у тебя?;",
          "__ТОЖЕ^Вот и славно.;", "ЛАДНО.^", "ПОКА^До свидания.;Пока-пока.;@Ладно.;"},
         defaultQuestions,
         with(defaultStatements, {"Ладно."})},
        {"the user repeats the program's line: the new key gets it at once",
         {"Фразы программы", "ПОКА^До свидания.;@"},
         "Привет!",
         "привет!",
         {"Фразы программы", "ПОКА^До свидания.;@", "ПРИВЕТ!^Привет!;"},
         defaultQuestions,
         with(defaultStatements, {"Привет!"})},
        {"an empty keyword file: the first key becomes the header line",
         {},
         "Привет!",
         "привет!",
         {"ПРИВЕТ!^"},
         defaultQuestions,
         with(defaultStatements, {"Привет!"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRun(c.previousReply);
        writeBase(baseFiles::keywords, c.keywordsBefore);
        writeBase(baseFiles::questionReplies, defaultQuestions);
        writeBase(baseFiles::statementReplies, defaultStatements);
        // A typed phrase ending in "?" would be answered from the question list; none of these
        // does, so every answer here is "Понятно.".
        const bool question = std::string(c.typed).ends_with("?");
        say(c.typed, {ignoreLength, 0, noRemark});
        EXPECT_EQ(answer(), question ? "Не знаю." : "Понятно.");
        expectBase(c.keywordsAfter, c.questionsAfter, c.statementsAfter);
    }
}

TEST_F(LearningTest, TheDuplicateTestUsesTheListOfTheUsersPhrase) {
    struct Case {
        const char* name;
        Lines questionsBefore;
        Lines statementsBefore;
        const char* previousReply;
        Lines questionsAfter;
        Lines statementsAfter;
    };
    // The duplicate check looks in the list of the user's phrase (the statements, for "хорошо").
    // In case 1 "Хорошо." is already there, so the question list is left alone even though the
    // previous reply asks. In case 2 the question list gets a second "Хорошо.". In case 3 the
    // match is entry 0, which does not count, so the phrase is added.
    const Case cases[] = {
        {"known in the statement list: no list changes",
         defaultQuestions,
         {"Понятно.", "Хорошо."},
         "Как дела?",
         defaultQuestions,
         {"Понятно.", "Хорошо."}},
        {"known only in the question list it is added to",
         {"Не знаю.", "Хорошо."},
         defaultStatements,
         "Как дела?",
         {"Не знаю.", "Хорошо.", "Хорошо."},
         defaultStatements},
        {"equal to entry 0 only",
         defaultQuestions,
         {"Хорошо.", "Понятно."},
         "Ладно.",
         defaultQuestions,
         {"Хорошо.", "Понятно.", "Хорошо."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRun(c.previousReply);
        writeBase(baseFiles::keywords, defaultKeywords);
        writeBase(baseFiles::questionReplies, c.questionsBefore);
        writeBase(baseFiles::statementReplies, c.statementsBefore);
        say("хорошо", {ignoreLength, 0, noRemark});
        // The key "ХОРОШО.^" is learnt in every case; only the lists differ.
        expectBase(with(defaultKeywords, {"ХОРОШО.^"}), c.questionsAfter, c.statementsAfter);
    }
}

TEST_F(LearningTest, AKnownKeyTeachesNoKeyAndNoReply) {
    // ЗДРАВСТВУЙ. is a key without a reply yet; the program's line ПРИВЕТ!
    // is a key that would take the reply.
    const Lines keywords = {"Фразы программы", "ЗДРАВСТВУЙ.^", "ПРИВЕТ!^Ну привет.;"};
    // Both spellings turn into the key "ЗДРАВСТВУЙ.", which is already in the file. So no key is
    // added, the ПРИВЕТ! line keeps its single reply, and the statement list still gains
    // "Здравствуй.".
    for (const char* typed : {"здравствуй", "Здравствуй,"}) {
        SCOPED_TRACE(typed);
        writeBase(baseFiles::keywords, keywords);
        writeBase(baseFiles::statementReplies, defaultStatements);
        startRun("Привет!");
        say(typed, {ignoreLength, 0, noRemark});
        expectBase(keywords, defaultQuestions, with(defaultStatements, {"Здравствуй."}));
    }
}

TEST_F(LearningTest, APhraseThatWouldBreakAKeywordLineIsNotLearntAsOne) {
    const Lines keywords = {"Фразы программы", "ПРИВЕТ!^Ну привет.;"};
    // Each phrase holds a character the keyword line format uses ("^", ";" or a leading "_"). The
    // keyword file stays as it was, while the statement list still gains the phrase as the engine
    // stored it in UserPhrase.
    for (const char* typed : {"а^б", "а;б", "_здравствуй", "раз, два; три"}) {
        SCOPED_TRACE(typed);
        writeBase(baseFiles::keywords, keywords);
        writeBase(baseFiles::statementReplies, defaultStatements);
        startRun("Привет!");
        // The second draw, 1, gives "Интересно." both as the answer and as the last transcript
        // line.
        say(typed, {ignoreLength, 1, noRemark});
        EXPECT_EQ(answer(), "Интересно.");
        EXPECT_EQ(transcriptLines().back(), "Интересно.");
        EXPECT_EQ(baseEntries(baseFiles::statementReplies).back(), u(state.UserPhrase));
        EXPECT_EQ(baseEntries(baseFiles::keywords), keywords);
    }
    // learnableAsKeywordLine also rejects CR and LF, while a comma and a question mark pass.
    EXPECT_TRUE(learnableAsKeywordLine(w("Нормально, а у тебя?")));
    EXPECT_FALSE(learnableAsKeywordLine("a\rb."));
    EXPECT_FALSE(learnableAsKeywordLine("a\nb."));
}

}  // namespace
}  // namespace sob::testing
