/*
 * Checks that a turn failing at any one step reports a single error, keeps what came before the
 * failure and does nothing after it. Each FailureCase breaks one step, by removing a base file or
 * by arming a WriteFault. The shared test then runs the turn and compares the transcript, record,
 * sound cues, cursor, input line, previous reply and idle ticks with the values the fixture
 * started from. DamagedFileTest writes a rich-text base file with a broken brace structure and
 * checks that each turn stops on it and leaves both files byte for byte.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base_files.h"
#include "engine/engine_fixture.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/rtf.h"

namespace sob::testing {
namespace {

using Lines = std::vector<std::string>;

// Makes the n-th file write from now on fail (1 = the next one), and
// removes the fault when it goes.
class WriteFault {
public:
    // The hook gets the bytes written so far, and a call at 0 starts a new file, so writes counts
    // files. The hook returns true for every chunk of the nth file: with nth = 2 the first file
    // passes and the second fails from its first call.
    explicit WriteFault(int nth) {
        setWriteFaultForTesting([nth, writes = 0](std::size_t bytesSoFar) mutable {
            if (bytesSoFar == 0) ++writes;
            return writes == nth;
        });
    }
    // Clearing the hook on destruction keeps the fault out of later tests; copying is deleted so
    // only one object performs the reset.
    ~WriteFault() { setWriteFaultForTesting({}); }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};

struct FailureCase {
    const char* id;
    std::function<void(EngineTest&)> setup;
    std::string typed;  // UTF-8; empty: the input line holds unrelated text
    std::vector<int> draws;
    int failingWrite;  // the n-th file write of the turn fails (0: none)
    const char* error;
    bool replyShown;  // the failure comes after the reply was shown (steps 11 to 14)
    std::function<void(EngineTest&)> check;
};

// The statement list as the fixture wrote it.
std::string plainStatements() {
    return w("Понятно.\r\nИнтересно.\r\n");
}

// Setup that only deletes the named base file, so the turn fails where it opens that file.
std::function<void(EngineTest&)> removing(std::string_view name) {
    return [name](EngineTest& t) { t.removeBase(name); };
}

void nothing(EngineTest&) {}

// For failures before any keyword write: the statement list is still the plain text the fixture
// wrote, with no RTF rewrite, and the keyword file keeps its five lines.
void baseUnchangedButTheStatementList(EngineTest& t) {
    EXPECT_EQ(t.baseBytes(baseFiles::statementReplies), plainStatements());
    EXPECT_EQ(t.baseEntries(baseFiles::keywords).size(), 5u);
}

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.id;
}

// Each case queues exactly the draws the turn makes up to the failing step, since runQueued fails
// the test on leftovers. The 120-character phrase with lookAtLength reaches the long-phrase list.
const FailureCase failureCases[] = {
    {"RepeatList",
     [](EngineTest& t) {
         // The earlier "Привет." makes the typed "привет" a repeat, so the turn opens the removed
         // repeat list.
         t.transcript.append(w("Привет."));
         t.transcript.append(w("Здравствуй."));
         t.removeBase(baseFiles::repeatReplies);
     },
     "привет",
     {},
     0,
     "Cannot open file Base\\Povtor.Dat",
     false,
     nullptr},
    {"AbuseList",
     removing(baseFiles::abuseReplies),
     "ну ты лох",
     {},
     0,
     "Cannot open file Base\\X.Dat",
     false,
     nullptr},
    {"LongPhraseList",
     removing(baseFiles::longPhraseReplies),
     std::string(120, 'x'),
     {lookAtLength},
     0,
     "Cannot open file Base\\BigString.Dat",
     false,
     nullptr},
    {"KeywordFileInTheLookup",
     removing(baseFiles::keywords),
     "привет",
     {ignoreLength},
     0,
     "Cannot open file Base\\Words.Dat",
     false,
     [](EngineTest& t) { EXPECT_EQ(t.state.BranchDepth, 0); }},
    {"KeywordFileInTheBranchScan",
     [](EngineTest& t) {
         // An active branch makes the turn read the keyword file for the branch scan; the check
         // then shows that the branch position survives the failure.
         t.state.BranchDepth = 1;
         t.state.BranchLine = 1;
         t.removeBase(baseFiles::keywords);
     },
     "как дела",
     {ignoreLength},
     0,
     "Cannot open file Base\\Words.Dat",
     false,
     [](EngineTest& t) {
         EXPECT_EQ(t.state.BranchDepth, 1);
         EXPECT_EQ(t.state.BranchLine, 1);
     }},
    {"StatementListForTheFallback",
     removing(baseFiles::statementReplies),
     "что-то",
     {ignoreLength},
     0,
     "Cannot open file Base\\W2.Dat",
     false,
     nullptr},
    {"QuestionListForTheFallback",
     removing(baseFiles::questionReplies),
     "что это?",
     {ignoreLength},
     0,
     "Cannot open file Base\\W1.Dat",
     false,
     nullptr},
    {"QuestionListTheAnswerJoins",
     [](EngineTest& t) {
         // A question as the previous reply sends the answer to the question list, which is
         // missing.
         t.state.PreviousReply = w("Как дела?");
         t.removeBase(baseFiles::questionReplies);
     },
     "нормально",
     {ignoreLength, 0},
     0,
     "Cannot open file Base\\W1.Dat",
     false,
     baseUnchangedButTheStatementList},
    {"WritingTheStatementList",
     nothing,
     "нормально",
     {ignoreLength, 0},
     1,
     "Cannot create file Base\\W2.Dat",
     false,
     baseUnchangedButTheStatementList},
    {"WritingTheNewKey",
     nothing,
     "нормально",
     {ignoreLength, 0},
     2,
     "Cannot create file Base\\Words.Dat",
     false,
     [](EngineTest& t) {
         // The first write, the statement list, succeeded and stays; the second, the keyword file
         // with the new key, failed, so the keyword file keeps five lines.
         EXPECT_EQ(t.baseEntries(baseFiles::statementReplies),
                   (Lines{"Понятно.", "Интересно.", "Нормально."}));
         EXPECT_EQ(t.baseEntries(baseFiles::keywords).size(), 5u);
     }},
    {"WritingTheNewAlternative",
     [](EngineTest& t) { t.state.PreviousReply = w("Пока"); },
     "нормально",
     {ignoreLength, 0},
     3,
     "Cannot create file Base\\Words.Dat",
     false,
     [](EngineTest& t) {
         // With "Пока" as the previous reply, the third write adds the alternative to the ПОКА
         // line. It fails, so the key "НОРМАЛЬНО.^" from the second write stays and the ПОКА line
         // is unchanged.
         const Lines keywords = t.baseEntries(baseFiles::keywords);
         ASSERT_EQ(keywords.size(), 6u);
         EXPECT_EQ(keywords[4], "ПОКА^До свидания.;Пока-пока.;@");
         EXPECT_EQ(keywords[5], "НОРМАЛЬНО.^");
     }},
    {"RemarkList",
     removing(baseFiles::remarks),
     "привет",
     {ignoreLength, 0, armRemark},
     0,
     "Cannot open file Base\\AI.dat",
     true,
     [](EngineTest& t) { EXPECT_TRUE(t.remarkTimer.enabled()); }},
    {"WritingTheExchangeFile",
     [](EngineTest& t) {
         // The exchange path lies in a folder that does not exist under the work folder, so
         // writing it fails after the reply was shown; the check still finds the reply "Привет!"
         // in the exchange list.
         t.userMode.checked = false;
         t.cpuMode.checked = true;
         t.exchangePath.setText("Nowhere\\Txt.Dat");
         t.exchange.assign({w("привет")});
     },
     "",
     {ignoreLength, 0, noRemark},
     0,
     "Cannot create file Nowhere\\Txt.Dat",
     true,
     [](EngineTest& t) { EXPECT_EQ(t.exchange.entries(), (Lines{w("Привет!")})); }},
};

class TurnFailureTest : public EngineTest, public ::testing::WithParamInterface<FailureCase> {
public:
    // Known starting values for the transcript, record, previous reply and idle count give every
    // case something to compare against; IdleTicks 7 shows that a failed turn leaves the count as
    // it was.
    TurnFailureTest() {
        transcript.append(w("Здравствуйте."));
        transcript.append(w("Добрый день."));
        record.Add(w("CPU:     Добрый день."));
        state.PreviousReply = w("Ладно.");
        state.IdleTicks = 7;
    }
};

TEST_P(TurnFailureTest, WhatHappenedBeforeTheFailureStaysAndNothingAfterIt) {
    const FailureCase& c = GetParam();
    c.setup(*this);
    const std::string previousReply = state.PreviousReply;
    const int transcriptBefore = transcript.lineCount();
    const int recordBefore = record.Count();
    input.setText(w(c.typed.empty() ? "в строке ввода" : c.typed));
    const std::string inputBefore = input.text();

    // Each draw is queued on its own; runQueued then queues none and checks that all were
    // consumed.
    for (int draw : c.draws) tp.random.queueForTesting({draw});
    {
        // The fault exists only within this scope, so the file reads in the checks below run
        // without it.
        std::optional<WriteFault> fault;
        if (c.failingWrite > 0) fault.emplace(c.failingWrite);
        runQueued({});
    }

    // errorBoxText gives the message as the error box shows it, and exactly one message is
    // expected.
    EXPECT_EQ(errors(), (Lines{u(errorBoxText(w(c.error)))}));
    const int replyLines = c.replyShown ? 1 : 0;
    // One transcript and record line for the user's phrase, plus one more when the reply was
    // shown; the first new record line has the "USER:" prefix.
    EXPECT_EQ(transcript.lineCount(), transcriptBefore + 1 + replyLines);
    ASSERT_EQ(record.Count(), recordBefore + 1 + replyLines);
    EXPECT_TRUE(recordLines()[static_cast<std::size_t>(recordBefore)].starts_with("USER:     "));
    // The button cue always plays; the CPU cue plays, and the busy cursor is cleared, only when
    // the reply got shown.
    Lines cues{"Sound\\Button3.wav"};
    if (c.replyShown) cues.push_back("Sound\\CpuSound.wav");
    EXPECT_EQ(tp.audio.started, cues);
    EXPECT_EQ(tp.screen.busyCursor, !c.replyShown);
    // A failed turn leaves the input text, the previous reply and the idle count as they were, in
    // every case.
    EXPECT_EQ(input.text(), inputBefore);
    EXPECT_EQ(state.PreviousReply, previousReply);
    EXPECT_EQ(state.IdleTicks, 7);
    if (c.check) c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryFailingStep, TurnFailureTest, ::testing::ValuesIn(failureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& failure) {
                             return std::string(failure.param.id);
                         });

// A rich-text base file that does not hold one whole document (an extra "}"
// closes it early, or the file is cut off) stops the turn where it is loaded,
// before anything is learnt, and stays byte for byte as it was: the lines
// after the damage are the user's too.
struct DamagedFileCase {
    const char* id;
    std::string_view file;
    std::vector<std::string> lines;  // UTF-8
    bool cutOff;                     // else an extra "}" after the first line
};

void PrintTo(const DamagedFileCase& c, std::ostream* os) {
    *os << c.id;
}

const DamagedFileCase damagedFileCases[] = {
    {"KeywordFileWithAnExtraBrace",
     baseFiles::keywords,
     {"Фразы программы", "ПРИВЕТ^Здравствуй!;", "ЛАДНО.^Хорошо.;", "ПОКА^До свидания.;@"},
     false},
    {"KeywordFileCutOff",
     baseFiles::keywords,
     {"Фразы программы", "ПРИВЕТ^Здравствуй!;", "ЛАДНО.^Хорошо.;", "ПОКА^До свидания.;@"},
     true},
    {"StatementListWithAnExtraBrace",
     baseFiles::statementReplies,
     {"Понятно.", "Интересно.", "Расскажи ещё."},
     false},
};

class DamagedFileTest : public EngineTest, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileTest, StopsTheTurnAndIsLeftAsItIs) {
    const DamagedFileCase& c = GetParam();
    std::vector<std::string> entries;
    for (const std::string& line : c.lines) entries.push_back(w(line));
    // Builds an intact RTF document from the entries, then damages it.
    std::string bytes = writeRtfEntries(entries);
    std::string damage;
    if (c.cutOff) {
        // Cutting off the last ten bytes drops the document's close; the expected message names
        // the shortened size as the byte where the file ends.
        bytes.resize(bytes.size() - 10);
        damage =
            "the file ends at byte " + std::to_string(bytes.size()) + " before the document closes";
    } else {
        // The "}" goes right after the first "\par\r\n" (6 bytes), that is, after the first entry.
        // The document then ends at byte at + 1, out of the total size, which is now one byte
        // larger.
        const std::size_t at = bytes.find("\\par\r\n") + 6;
        bytes.insert(at, "}");
        damage = "the document ends at byte " + std::to_string(at + 1) + " of " +
                 std::to_string(bytes.size());
    }
    // Writes to the disk path directly, because writeBase would produce plain text rather than
    // these damaged bytes.
    dir.write(std::string(c.file == baseFiles::keywords ? "Base/Words.Dat" : "Base/W2.Dat"), bytes);
    const std::string keywordsBefore = baseBytes(baseFiles::keywords);
    const std::string statementsBefore = baseBytes(baseFiles::statementReplies);
    state.PreviousReply = w("Ладно.");  // the phrase would be learnt as its reply

    say("нормально", {ignoreLength});

    // The message names the file by its program name and carries the damage detail built above.
    EXPECT_EQ(errors(), (Lines{u(std::string(c.file) + ": the file is damaged (" + damage +
                                 "); it is left as it is.")}));
    EXPECT_TRUE(baseBytes(baseFiles::keywords) == keywordsBefore);
    EXPECT_TRUE(baseBytes(baseFiles::statementReplies) == statementsBefore);
    EXPECT_EQ(transcriptLines().size(), 1u);  // the phrase, and no reply
    EXPECT_EQ(state.PreviousReply, w("Ладно."));

    // The next turn meets the same file and stops again: still nothing written.
    say("нормально", {ignoreLength});
    // The second turn meets the same damage and adds a second message to the error box.
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_TRUE(baseBytes(baseFiles::keywords) == keywordsBefore);
    EXPECT_TRUE(baseBytes(baseFiles::statementReplies) == statementsBefore);
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, DamagedFileTest, ::testing::ValuesIn(damagedFileCases),
                         [](const ::testing::TestParamInfo<DamagedFileCase>& c) {
                             return std::string(c.param.id);
                         });

}  // namespace
}  // namespace sob::testing
