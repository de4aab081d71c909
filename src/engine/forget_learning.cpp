#include "engine/forget_learning.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/base_files.h"
#include "engine/keyword_line.h"

namespace sob {

namespace {

using Kind = ForgetOutcome::Kind;

// The index of the first line from index 1 on whose key is `key`.
std::optional<int> findKeyLine(const PhraseList& keywords, std::string_view key) {
    for (int i = 1; i < keywords.Count(); ++i) {
        if (lineKey(keywords.entry(i)) == key) return i;
    }
    return std::nullopt;
}

// Where a line taken from its place goes back: before the old line after it
// (its first branch line, if it had any, which must follow it again) and
// after the old line before it where both still stand side by side, else
// before the one after it, else after the one before it; of equally good
// places the one nearest its old index. With neither neighbour left, its
// old index (or the end, if the file is shorter now).
int placeFor(const PhraseList& keywords, const LearntChanges::Alternative& learnt) {
    const int count = keywords.Count();
    int best = -1;
    int bestScore = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int at = 1; at <= count; ++at) {
        const bool followsBefore = keywords.entry(at - 1) == learnt.before;
        const bool precedesAfter =
            learnt.after && at < count && keywords.entry(at) == *learnt.after;
        const int score = (precedesAfter ? 2 : 0) + (followsBefore ? 1 : 0);
        const int distance = std::abs(at - learnt.formerIndex);
        if (score > bestScore || (score == bestScore && score > 0 && distance < bestDistance)) {
            best = at;
            bestScore = score;
            bestDistance = distance;
        }
    }
    if (best >= 0) return best;
    return std::min(std::max(learnt.formerIndex, 1), count);
}

// The list with `line` put in at `index` (0 .. Count()).
void insertAt(PhraseList& list, int index, const std::string& line) {
    std::vector<std::string> entries = list.entries().toVector();
    entries.insert(entries.begin() + index, line);
    list.assign(entries);
}

void forgetAlternative(const LearntChanges::Alternative& learnt, PhraseList& keywords,
                       std::vector<ForgetOutcome>& outcomes) {
    const std::string file(baseFiles::keywords);
    keywords.LoadFromFile(baseFiles::keywords);
    // The line as learning left it, wherever it is now; else the last line
    // with its key, which another copy has changed since.
    const std::optional<std::string_view> key = lineKey(learnt.original);
    std::optional<int> index;
    for (int i = keywords.Count() - 1; i >= 1 && key; --i) {
        if (keywords.entry(i) == learnt.extended) {
            index = i;
            break;
        }
        if (!index && lineKey(keywords.entry(i)) == key) index = i;
    }
    if (!index) {
        outcomes.push_back({Kind::LineGone, file, learnt.phrase, learnt.extended});
        return;
    }
    if (keywords.entry(*index) != learnt.extended) {
        outcomes.push_back({Kind::LineChanged, file, learnt.phrase, keywords.Strings(*index)});
        return;
    }
    keywords.Delete(*index);
    insertAt(keywords, placeFor(keywords, learnt), learnt.original);
    keywords.SaveToFile(baseFiles::keywords);
    outcomes.push_back({Kind::AlternativeRemoved, file, learnt.phrase, learnt.original});
}

void forgetKey(const LearntChanges::Key& learnt, PhraseList& keywords,
               std::vector<ForgetOutcome>& outcomes) {
    const std::string file(baseFiles::keywords);
    keywords.LoadFromFile(baseFiles::keywords);
    const std::string_view key = *lineKey(learnt.line);
    const std::optional<int> index = findKeyLine(keywords, key);
    if (!index) {
        outcomes.push_back({Kind::LineGone, file, std::string(key), learnt.line});
        return;
    }
    if (keywords.entry(*index) != learnt.line) {
        outcomes.push_back({Kind::KeyAnswered, file, std::string(key), keywords.Strings(*index)});
        return;
    }
    keywords.Delete(*index);
    keywords.SaveToFile(baseFiles::keywords);
    outcomes.push_back({Kind::KeyRemoved, file, std::string(key), learnt.line});
}

void forgetEntry(const LearntChanges::Entry& learnt, PhraseList& lists,
                 std::vector<ForgetOutcome>& outcomes) {
    lists.LoadFromFile(learnt.list);
    // The same phrase may stand in the list more than once: the one nearest
    // the place it was added at goes. Entry 0 is never one learning adds.
    std::optional<int> found;
    for (int i = 1; i < lists.Count(); ++i) {
        if (lists.entry(i) != learnt.text) continue;
        if (!found || std::abs(i - learnt.index) < std::abs(*found - learnt.index)) found = i;
    }
    if (!found) {
        outcomes.push_back({Kind::EntryGone, learnt.list, learnt.text, {}});
        return;
    }
    lists.Delete(*found);
    lists.SaveToFile(learnt.list);
    outcomes.push_back({Kind::EntryRemoved, learnt.list, learnt.text, {}});
}

}  // namespace

void forgetLastLearning(EngineState& state, PhraseList& keywords, PhraseList& lists,
                        std::vector<ForgetOutcome>& outcomes) {
    LearntChanges& learnt = state.lastLearnt;
    if (learnt.empty()) return;
    if (learnt.alternative) {
        forgetAlternative(*learnt.alternative, keywords, outcomes);
        learnt.alternative.reset();
    }
    if (learnt.key) {
        forgetKey(*learnt.key, keywords, outcomes);
        learnt.key.reset();
    }
    if (learnt.entry) {
        forgetEntry(*learnt.entry, lists, outcomes);
        learnt.entry.reset();
    }
    learnt.forgotten = true;
}

}  // namespace sob
