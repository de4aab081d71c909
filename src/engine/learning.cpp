#include "engine/learning.h"

#include <algorithm>
#include <optional>

#include "engine/base_files.h"
#include "engine/keyword_line.h"
#include "engine/reply_selection.h"
#include "platform/cp1251.h"

namespace sob {

namespace {

// The index of the first line from index 1 on whose key is `key`.
std::optional<std::size_t> findKeyLine(const PhraseList& keywords, std::string_view key) {
    // A line's key is the text before its first "^", not empty and free of
    // ";": only such a text is ever a line's key, and the lines that have it
    // are exactly those that begin with it and a "^".
    if (key.empty() || key.find_first_of("^;") != std::string_view::npos) return std::nullopt;
    const EntryStore& lines = keywords.entries();
    for (auto it = lines.at(1); it != lines.end(); ++it) {
        const std::string_view line = *it;
        if (line.size() > key.size() && line[key.size()] == '^' && line.starts_with(key))
            return it.index();
    }
    return std::nullopt;
}

}  // namespace

bool learnableAsKeywordLine(std::string_view phrase) {
    return phrase.find_first_of("^;\r\n") == std::string_view::npos && !phrase.starts_with('_');
}

void giveFallbackReplyAndLearn(TurnContext& turn) {
    EngineState& state = turn.state;
    PhraseList& replyLists = turn.replyLists;
    PhraseList& keywords = turn.scratch;

    // The fallback reply, from the list that suits the phrase.
    const bool question = state.UserPhrase.ends_with('?');
    replyLists.LoadFromFile(question ? baseFiles::questionReplies : baseFiles::statementReplies);
    state.Answer = randomEntry(replyLists, turn.platform.random);

    // A phrase that list already holds (entry 0 aside) is not added to a list
    // again; it may still become a key.
    const EntryStore& generic = replyLists.entries();
    const bool known = std::find(generic.at(1), generic.end(), state.UserPhrase) != generic.end();

    if (!known) {
        if (state.PreviousReply.empty()) return;  // nothing said yet to answer
        // The phrase answered the program's last line: a question or not.
        const std::string_view target = state.PreviousReply.find('?') != std::string::npos
                                            ? baseFiles::questionReplies
                                            : baseFiles::statementReplies;
        replyLists.LoadFromFile(target);
        replyLists.Add(state.UserPhrase);
        replyLists.SaveToFile(target);
        state.lastLearnt.entry = LearntChanges::Entry{
            .list = std::string(target), .text = state.UserPhrase, .index = replyLists.Count() - 1};
    }

    if (!learnableAsKeywordLine(state.UserPhrase)) return;

    // A new key, unless some line already has it. (Loading a file the list
    // holds as it is on disk costs nothing: the reply selection of this turn
    // has just loaded it, and the list has just written it.)
    const std::string key = upperCase(state.UserPhrase);
    keywords.LoadFromFile(baseFiles::keywords);
    if (findKeyLine(keywords, key)) return;
    keywords.Add(key + "^");
    keywords.SaveToFile(baseFiles::keywords);
    state.lastLearnt.key = LearntChanges::Key{.line = key + "^", .index = keywords.Count() - 1};
    // Afresh: the line looked for below is found in the file as it is now,
    // so that a line another copy of the program has just moved is still the
    // one that is changed.
    keywords.LoadFromFile(baseFiles::keywords);

    if (state.PreviousReply.empty()) return;

    // The phrase becomes a reply to the line whose key is the program's last
    // line: that line moves to the end with the phrase appended.
    const std::string previousKey = upperCase(state.PreviousReply);
    const auto index = findKeyLine(keywords, previousKey);
    if (!index) return;
    const int former = static_cast<int>(*index);
    LearntChanges::Alternative learnt{.original = keywords.Strings(former),
                                      .phrase = state.UserPhrase,
                                      .formerIndex = former,
                                      .before = keywords.Strings(former - 1)};
    if (former + 1 < keywords.Count()) learnt.after = keywords.Strings(former + 1);
    learnt.extended = learnt.original + state.UserPhrase + ';';
    keywords.Delete(former);
    keywords.Add(learnt.extended);
    keywords.SaveToFile(baseFiles::keywords);
    state.lastLearnt.alternative = std::move(learnt);
}

}  // namespace sob
