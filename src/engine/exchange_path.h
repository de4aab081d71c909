#pragma once

#include <string_view>

namespace sob {

// Whether a program path reaches a file of the phrase base or the dialogue
// log: after the case-insensitive lookup of each part, with links followed,
// and also when it is another name (a hard link) of one of those files. The
// machine dialogue replaces its exchange file with one reply line on every
// turn, so such a path would wipe out what the program has learnt.
bool namesPhraseBaseFile(std::string_view programPath);

// Throws a ProgramError that names the path when it reaches a file of the
// phrase base or the dialogue log; nothing is read or written then.
void checkExchangePath(std::string_view programPath);

}  // namespace sob
