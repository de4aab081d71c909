#pragma once

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "platform/phrase_list.h"

namespace sob {

// One thing taking back the last turn's learning did, or found it could not
// do. `file` is the file as the program names it; `text` the key, phrase or
// alternative concerned; `line` the keyword-file line concerned, where there
// is one.
struct ForgetOutcome {
    enum class Kind {
        AlternativeRemoved,  // the reply alternative is gone, the line back in its place
        KeyRemoved,          // the new key line is gone
        EntryRemoved,        // the phrase is gone from the generic list
        LineChanged,         // the line has changed since (another copy): left as it is
        KeyAnswered,         // the new key has a reply since (another copy): left as it is
        LineGone,            // the line is no longer in the file: nothing to take back
        EntryGone,           // the phrase is no longer in the list: nothing to take back
    };
    Kind kind;
    std::string file;
    std::string text;
    std::string line;
};

// Takes back what the last turn learnt (state.lastLearnt), newest change
// first: the alternative added to the line that answered the program's last
// reply (the line loses it and goes back to its former place, found by its
// old neighbours), the new key line, the phrase added to a generic list.
// Each file is loaded afresh and written back the usual way (whole and
// atomically) before the next is read; a part that another copy of the
// program has changed since is left as it is and reported so. `keywords`
// and `lists` are the scratch lists to work in. Appends to `outcomes` as it
// goes and clears each part of the record once it is dealt with, so that
// after a failure (a file that cannot be read or written throws
// ProgramError) the outcomes say what was done and a second call takes back
// the rest. Sets lastLearnt.forgotten when the record is done; does nothing
// when it is empty (the last turn learnt nothing).
void forgetLastLearning(EngineState& state, PhraseList& keywords, PhraseList& lists,
                        std::vector<ForgetOutcome>& outcomes);

}  // namespace sob
