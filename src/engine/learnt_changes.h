#pragma once

#include <optional>
#include <string>

namespace sob {

// What the learning of the last turn wrote to the phrase base, so that the
// user can take it back (forgetLastLearning). Each part is set once its file
// has been written, so after a failed turn it holds exactly what reached the
// disk. A new turn starts it afresh.
struct LearntChanges {
    // The phrase added to the end of a generic list ("Base\W1.Dat" or
    // "Base\W2.Dat").
    struct Entry {
        std::string list;  // the file, as the program names it
        std::string text;
        int index = 0;  // where it went
    };
    // The new key line "KEY^" added to the end of the keyword file.
    struct Key {
        std::string line;
        int index = 0;
    };
    // The line whose key was the program's last reply: it was taken from its
    // place, given the phrase as one more alternative and put at the end.
    struct Alternative {
        std::string original;  // the line as it was
        std::string extended;  // the line as learning wrote it
        std::string phrase;    // the alternative added
        int formerIndex = 0;   // its place before
        // Its neighbours there, by which its place is found again when other
        // lines have moved in the meantime; the one after is missing when it
        // was the last line.
        std::string before;
        std::optional<std::string> after;
    };

    std::optional<Entry> entry;
    std::optional<Key> key;
    std::optional<Alternative> alternative;
    // Whether what the last turn learnt has been taken back already.
    bool forgotten = false;

    bool empty() const { return !entry && !key && !alternative; }
};

}  // namespace sob
