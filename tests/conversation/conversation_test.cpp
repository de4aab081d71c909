// Checks the phrase base delivered with the program (data/Base) by talking
// to it: a corpus of typical user phrases, each labelled with its topic, goes
// through real turns of the reply engine on copies of the real files, and
// every answer is traced back to the line of the keyword file that gave it.
// The base must answer nearly every phrase from a line of the phrase's own
// topic, never from a key that begins inside a word of the phrase, and never
// answer «нет» from a positive branch line or «да» from a negative one.
//
// The corpus (corpus.txt) holds one case a line:
//     topic[,topic...][+|-] <TAB> phrase [>> phrase ...]
// The phrases before the last one are said first, so that the last one
// answers the program's own question; "+" or "-" marks that last phrase as a
// positive or a negative answer. The topic "rude" also accepts the reply to
// an abusive word. line_topics.txt, written by scripts/gen_data/make_words.py
// with the keyword file, gives the topic and the answer polarity of each line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base_files.h"
#include "engine/keyword_line.h"
#include "engine/phrase_matcher.h"
#include "engine/turn.h"
#include "forms/window/word_lists.h"
#include "platform/cp1251.h"
#include "platform/phrase_list.h"
#include "support/test_platform.h"
#include "support/turn_elements.h"

namespace sob::testing {
namespace {

const std::filesystem::path sourceDir = SOB_SOURCE_DIR;
const std::filesystem::path deliveredBase = sourceDir / "data" / "Base";
const std::filesystem::path corpusFile = sourceDir / "tests" / "conversation" / "corpus.txt";
const std::filesystem::path lineTopicsFile =
    sourceDir / "tests" / "conversation" / "line_topics.txt";

// Goals on the corpus.
constexpr std::size_t minCases = 600;
constexpr std::size_t minTopics = 40;
constexpr double maxNoKeyShare = 0.05;
constexpr double maxWrongTopicShare = 0.05;

// Floors for the delivered base.
constexpr int minMainLines = 1000;
constexpr int minDeepBranches = 80;
constexpr int minListEntries = 80;
constexpr int minRemarks = 120;

const char* const baseFileNames[] = {"Words.Dat", "Povtor.Dat", "X.Dat",     "BigString.Dat",
                                     "W1.Dat",    "W2.Dat",     "Pause.Dat", "AI.dat"};

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> readUtf8Lines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + separator.size();
    }
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The topic and answer polarity ('+', '-' or '.') of each keyword-file line,
// indexed by line number (index 0, the header line, is empty).
struct LineLabel {
    std::string topic;
    char polarity = '.';
};

std::vector<LineLabel> loadLineLabels() {
    std::vector<LineLabel> labels(1);
    for (const std::string& line : readUtf8Lines(lineTopicsFile)) {
        if (line.empty() || line[0] == '#') continue;
        const auto fields = split(line, "\t");
        if (fields.size() != 3) continue;
        labels.push_back({fields[1], fields[2].empty() ? '.' : fields[2][0]});
    }
    return labels;
}

struct Case {
    int sourceLine = 0;
    std::vector<std::string> topics;
    char polarity = '.';
    std::vector<std::string> phrases;  // UTF-8; the last one is judged
};

std::vector<Case> loadCorpus() {
    std::vector<Case> cases;
    int number = 0;
    for (const std::string& line : readUtf8Lines(corpusFile)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "corpus.txt:" << number << ": no tab between topic and phrase";
            continue;
        }
        Case c;
        c.sourceLine = number;
        std::string label = line.substr(0, tab);
        if (!label.empty() && (label.back() == '+' || label.back() == '-')) {
            c.polarity = label.back();
            label.pop_back();
        }
        c.topics = split(label, ",");
        for (const std::string& phrase : split(line.substr(tab + 1), ">>"))
            c.phrases.push_back(trimmed(phrase));
        cases.push_back(std::move(c));
    }
    return cases;
}

bool isLetter(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0xC0 || b == 0xA8 || b == 0xB8;
}

// Where the matcher finds the word in the phrase: the index of the word's
// first character, by the same one-pass rule as PhraseContains, or npos.
std::size_t matchStart(std::string_view phrase, std::string_view word) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        if (upperChar(phrase[i]) == word[run])
            ++run;
        else
            run = 0;
        if (run == word.size()) return i + 1 - run;
    }
    return std::string_view::npos;
}

// A key begins inside a word when the character before its match is a
// letter. A key of one character is a deliberate catch-all (any name, any
// number) and is not judged.
bool beginsInsideWord(std::string_view phrase, std::string_view key) {
    if (key.size() <= 1 || !isLetter(key.front())) return false;
    const std::size_t start = matchStart(phrase, key);
    return start != std::string_view::npos && start > 0 && isLetter(phrase[start - 1]);
}

// A working folder with a copy of the delivered base, and a fresh set of the
// main window's elements for each conversation.
class DeliveredBaseTest : public ::testing::Test {
protected:
    DeliveredBaseTest() {
        for (const char* name : baseFileNames) {
            original_[name] = readBytes(deliveredBase / name);
            dir_.write(std::string("Base/") + name, original_[name]);
        }
        dir_.write("Base/Log.Mardun", "");
        keywords_.LoadFromFile(baseFiles::keywords);
        keywordLines_ = keywords_.entries().toVector();
    }

    // Puts back the files that learning wrote (learning always makes a file
    // longer, so an unchanged size means an untouched file).
    void restoreLearntFiles() {
        for (const char* name : {"Words.Dat", "W1.Dat", "W2.Dat"}) {
            const std::string relative = std::string("Base/") + name;
            const auto onDisk = std::filesystem::path(dir_.path()) / relative;
            if (std::filesystem::file_size(onDisk) != original_[name].size())
                dir_.write(relative, original_[name]);
        }
    }

    std::unique_ptr<TurnElements> newConversation() {
        auto el = std::make_unique<TurnElements>();
        el->userMode.checked = true;
        el->exchangePath.setText("D:\\Txt.Dat");
        el->sendCue.Open(el->tp.audio, el->tp.clock);
        el->cpuCue.Open(el->tp.audio, el->tp.clock);
        el->exchange.assign(abusiveWordList());
        el->topicWords.assign(topicWordList());
        return el;
    }

    static void say(TurnElements& el, const std::string& utf8Phrase) {
        el.input.setText(w(utf8Phrase));
        el.tp.user([&el] { runTurn(el.turn); });
    }

    const std::vector<std::string>& keywordLines() const { return keywordLines_; }

    TempWorkDir dir_;
    std::map<std::string, std::string> original_;
    PhraseList keywords_{ListFormat::Plain};
    std::vector<std::string> keywordLines_;
};

// What answered the last phrase of a case.
struct Outcome {
    enum Kind { Line, Abuse, NoKey } kind = NoKey;
    int line = 0;
};

TEST_F(DeliveredBaseTest, CorpusIsAnsweredByLinesOfItsTopic) {
    const std::vector<LineLabel> labels = loadLineLabels();
    const std::vector<Case> cases = loadCorpus();
    ASSERT_EQ(labels.size(), keywordLines().size())
        << "line_topics.txt does not match Words.Dat: run scripts/gen_data/make_base.sh";

    std::set<std::string> topics;
    std::size_t noKey = 0, insideWord = 0, wrongTopic = 0, wrongPolarity = 0;
    std::ostringstream report;

    for (const Case& c : cases) {
        // The state before the last turn tells which line gave its reply.
        auto el = newConversation();
        for (std::size_t i = 0; i + 1 < c.phrases.size(); ++i) say(*el, c.phrases[i]);
        restoreLearntFiles();
        const std::int32_t depthBefore = el->state.BranchDepth;
        const std::int32_t lineBefore = el->state.BranchLine;
        say(*el, c.phrases.back());
        ASSERT_TRUE(el->tp.errorBox.texts.empty())
            << "corpus.txt:" << c.sourceLine << ": " << u(el->tp.errorBox.texts.front());
        topics.insert(c.topics.begin(), c.topics.end());
        const EngineState& state = el->state;

        Outcome outcome;
        const std::string raw = state.RawPhrase;
        const auto& abusive = el->exchange.entries();
        if (std::any_of(abusive.at(1), abusive.end(),
                        [&raw](std::string_view word) { return PhraseContains(raw, word); })) {
            outcome.kind = Outcome::Abuse;
        } else if (state.BranchDepth >= 1 && (state.BranchDepth != depthBefore ||
                                              state.BranchLine != lineBefore || depthBefore == 1)) {
            outcome.kind = Outcome::Line;
            outcome.line = state.BranchLine;
        }
        restoreLearntFiles();

        std::vector<std::string> flags;
        std::string key;
        std::string lineTopic;
        if (outcome.kind == Outcome::NoKey) {
            ++noKey;
            flags.push_back("NO KEY");
        } else if (outcome.kind == Outcome::Abuse) {
            lineTopic = "rude";
        } else {
            const std::string& text = keywordLines()[static_cast<std::size_t>(outcome.line)];
            const auto found = branchDepth(text) > 0 ? branchKey(text) : lineKey(text);
            key = found ? std::string(*found) : std::string();
            lineTopic = labels[static_cast<std::size_t>(outcome.line)].topic;
            if (beginsInsideWord(raw, key)) {
                ++insideWord;
                flags.push_back("INSIDE WORD");
            }
            const char polarity = labels[static_cast<std::size_t>(outcome.line)].polarity;
            if ((c.polarity == '-' && polarity == '+') || (c.polarity == '+' && polarity == '-')) {
                ++wrongPolarity;
                flags.push_back("WRONG POLARITY");
            }
        }
        if (outcome.kind != Outcome::NoKey &&
            std::find(c.topics.begin(), c.topics.end(), lineTopic) == c.topics.end()) {
            ++wrongTopic;
            flags.push_back("WRONG TOPIC");
        }

        report << (flags.empty() ? "  ok  " : "  BAD ") << c.topics.front() << " | ";
        for (std::size_t i = 0; i < c.phrases.size(); ++i)
            report << (i ? " >> " : "") << c.phrases[i];
        report << "  ->  ";
        if (outcome.kind == Outcome::Line)
            report << "line " << outcome.line << " [" << u(key) << "] (" << lineTopic << ")";
        else if (outcome.kind == Outcome::Abuse)
            report << "abusive-word reply";
        else
            report << "no key";
        report << ": " << u(state.Answer);
        for (const std::string& flag : flags) report << "  <" << flag << ">";
        report << "\n";
    }

    const double total = static_cast<double>(cases.size());
    auto percent = [total](std::size_t n) {
        return total ? 100.0 * static_cast<double>(n) / total : 0.0;
    };
    char figures[400];
    std::snprintf(figures, sizeof figures,
                  "%zu phrases, %zu topics: no key %zu (%.1f %%), key inside a word %zu, "
                  "wrong topic %zu (%.1f %%), wrong polarity %zu\n",
                  cases.size(), topics.size(), noKey, percent(noKey), insideWord, wrongTopic,
                  percent(wrongTopic), wrongPolarity);
    std::cout << report.str() << figures;

    EXPECT_GE(cases.size(), minCases);
    EXPECT_GE(topics.size(), minTopics);
    EXPECT_LE(static_cast<double>(noKey), maxNoKeyShare * total) << figures;
    EXPECT_EQ(insideWord, 0u) << figures;
    EXPECT_LE(static_cast<double>(wrongTopic), maxWrongTopicShare * total) << figures;
    EXPECT_EQ(wrongPolarity, 0u) << figures;
}

// A phrase that holds a topic word and no key gets the last reply again, so
// every topic word needs a key that a phrase holding it also holds.
TEST_F(DeliveredBaseTest, EveryTopicWordHasAKey) {
    const auto topicWords = topicWordList();
    const std::vector<std::string>& lines = keywordLines();
    for (std::size_t i = 1; i < topicWords.size(); ++i) {
        const std::string& word = topicWords[i];
        const bool answered =
            std::any_of(lines.begin() + 1, lines.end(), [&word](const std::string& line) {
                const auto key = lineKey(line);
                return branchDepth(line) == 0 && key && alternativeCount(line) > 0 &&
                       PhraseContains(word, *key);
            });
        EXPECT_TRUE(answered) << "no key answers a phrase holding the topic word «" << u(word)
                              << "»";
    }
}

// Within the lines that one branch scan can reach (the lines of one depth
// below a main line, up to the next main line), a positive line must not
// stand before a negative one whose key holds its key, nor the reverse: the
// earlier line would take the answer meant for the later one.
TEST_F(DeliveredBaseTest, NegativeAndPositiveAnswersCannotCross) {
    const std::vector<LineLabel> labels = loadLineLabels();
    ASSERT_EQ(labels.size(), keywordLines().size());
    const auto& lines = keywordLines();
    std::size_t regionStart = 1;
    for (std::size_t i = 1; i <= lines.size(); ++i) {
        if (i < lines.size() && branchDepth(lines[i]) != 0) continue;
        // Lines regionStart+1 .. i-1 are the branch lines below a main line.
        for (std::size_t later = regionStart + 1; later < i; ++later) {
            const char p = labels[later].polarity;
            if (p == '.') continue;
            const int depth = branchDepth(lines[later]);
            const auto laterKey = branchKey(lines[later]);
            for (std::size_t earlier = regionStart + 1; earlier < later; ++earlier) {
                const char q = labels[earlier].polarity;
                if (q == '.' || q == p || branchDepth(lines[earlier]) != depth) continue;
                const auto earlierKey = branchKey(lines[earlier]);
                EXPECT_FALSE(laterKey && earlierKey && PhraseContains(*laterKey, *earlierKey))
                    << "line " << earlier << " (" << q << ") takes the answer of line " << later
                    << " (" << p << "): " << u(lines[later]);
            }
        }
        regionStart = i;
    }
}

// A main key «НЕ X» is found inside «мне X» («мНЕ скучно»), which means the
// opposite: for the words that follow «мне» (скучно, нравится, хочется), some
// earlier line must take «мне X» first.
TEST_F(DeliveredBaseTest, MneXIsNotTakenByNeX) {
    const auto& lines = keywordLines();
    auto firstMainLine = [&lines](const std::string& phrase) -> std::size_t {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto key = lineKey(lines[i]);
            if (branchDepth(lines[i]) == 0 && key && alternativeCount(lines[i]) > 0 &&
                PhraseContains(phrase, *key))
                return i;
        }
        return 0;
    };
    const std::string ne = w("НЕ ");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto key = lineKey(lines[i]);
        if (branchDepth(lines[i]) != 0 || !key || !key->starts_with(ne)) continue;
        const std::string_view word = key->substr(ne.size());
        const bool followsMne = word.find(' ') == std::string_view::npos &&
                                (word.ends_with(w("О")) || word.ends_with(w("ТСЯ")));
        if (!followsMne) continue;
        const std::string phrase = w("мне ") + std::string(word);
        EXPECT_NE(firstMainLine(phrase), i) << "«" << u(phrase) << "» is taken by " << u(lines[i]);
    }
}

// The commonest short answers keep their polarity in every branch node that
// takes both negative and positive answers: the first line of the node that
// finds «никогда» must not be a positive one (никогда holds ДА), nor the
// first that finds «да» a negative one.
TEST_F(DeliveredBaseTest, CommonAnswersKeepTheirPolarityInEveryBranch) {
    struct Answer {
        const char* utf8;
        char polarity;
    };
    const Answer answers[] = {
        {"нет", '-'},           {"неа", '-'},         {"никогда", '-'},
        {"не хочу", '-'},       {"не очень", '-'},    {"мне не очень", '-'},
        {"нет, не надо", '-'},  {"не нравится", '-'}, {"мне не нравится", '-'},
        {"нет, спасибо", '-'},  {"да", '+'},          {"ага", '+'},
        {"конечно", '+'},       {"давай", '+'},       {"хорошо", '+'},
        {"да, конечно", '+'},   {"очень", '+'},       {"мне очень нравится", '+'},
        {"хочу", '+'},          {"ну давай", '+'},    {"мне нравится", '+'},
        {"мне интересно", '+'}, {"мне плохо", '-'},
    };
    const std::vector<LineLabel> labels = loadLineLabels();
    ASSERT_EQ(labels.size(), keywordLines().size());
    const auto& lines = keywordLines();
    std::size_t regionStart = 1;
    for (std::size_t i = 1; i <= lines.size(); ++i) {
        if (i < lines.size() && branchDepth(lines[i]) != 0) continue;
        for (int depth = 1;; ++depth) {
            std::vector<std::size_t> node;
            bool positive = false, negative = false;
            for (std::size_t n = regionStart + 1; n < i; ++n) {
                if (branchDepth(lines[n]) != depth) continue;
                node.push_back(n);
                positive |= labels[n].polarity == '+';
                negative |= labels[n].polarity == '-';
            }
            if (node.empty()) break;
            if (!positive || !negative) continue;
            for (const Answer& answer : answers) {
                const std::string phrase = w(answer.utf8);
                for (std::size_t n : node) {
                    const auto key = branchKey(lines[n]);
                    if (!key || !PhraseContains(phrase, *key)) continue;
                    const char got = labels[n].polarity;
                    EXPECT_TRUE(got == '.' || got == answer.polarity)
                        << "«" << answer.utf8 << "» reaches line " << n << ": " << u(lines[n]);
                    break;
                }
            }
        }
        regionStart = i;
    }
}

// The size the delivered base promises, and spontaneous remarks that never
// repeat one another nor bring up the weather.
TEST_F(DeliveredBaseTest, BaseMeetsItsFloors) {
    const auto& lines = keywordLines();
    int mainLines = 0, deepBranches = 0, deepest = 0;
    for (std::size_t i = 1; i <= lines.size(); ++i) {
        const bool mainLine = i == lines.size() || branchDepth(lines[i]) == 0;
        if (mainLine) {
            if (deepest >= 2) ++deepBranches;
            deepest = 0;
            if (i < lines.size()) ++mainLines;
        } else {
            deepest = std::max(deepest, branchDepth(lines[i]));
        }
    }
    EXPECT_GE(mainLines, minMainLines);
    EXPECT_GE(deepBranches, minDeepBranches);

    for (std::string_view file :
         {baseFiles::repeatReplies, baseFiles::abuseReplies, baseFiles::longPhraseReplies,
          baseFiles::questionReplies, baseFiles::statementReplies, baseFiles::idlePrompts}) {
        PhraseList list;
        list.LoadFromFile(file);
        EXPECT_GE(list.Count(), minListEntries) << file;
    }

    PhraseList remarks;
    remarks.LoadFromFile(baseFiles::remarks);
    EXPECT_GE(remarks.Count() - 1, minRemarks);  // entry 0 is never said
    std::set<std::string> seen;
    for (int i = 1; i < remarks.Count(); ++i) {
        const std::string& remark = remarks.Strings(i);
        EXPECT_TRUE(seen.insert(remark).second) << "repeated remark: " << u(remark);
        for (const char* weather : {"ПОГОД", "ДОЖД", "СНЕГ", "ЗА ОКНОМ"})
            EXPECT_FALSE(PhraseContains(remark, w(weather)))
                << "remark about the weather: " << u(remark);
    }
}

}  // namespace
}  // namespace sob::testing
