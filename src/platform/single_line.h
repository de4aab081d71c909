#pragma once

#include <string>
#include <string_view>

namespace sob {

// The text of a one-line field, as a user means it when pasting: a line
// copied from a terminal or a web page usually ends with a line break, and
// one with several lines means one phrase. Line breaks at the end are
// dropped; each line break inside (CR LF, LF or CR) and each tab becomes one
// blank; every other control character (below 0x20, and DEL) is dropped.
std::string singleLine(std::string_view text);

}  // namespace sob
