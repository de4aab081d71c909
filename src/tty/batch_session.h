#pragma once

#include <cstdio>

#include "tty/options.h"

namespace sob::tty {

// The session without a terminal: each line of the input (UTF-8) is one
// turn, and each turn gives one line of output, its reply (UTF-8). No timer
// runs: there are no idle prompts, no remarks, no machine dialogue, and a
// farewell reply does not end the session. A line that takes no turn (an
// empty one, one holding "^", "_" or ";", which the input line does not
// take) gives an empty line, so that the output stays line for line with
// the input.
//
// At the end of the input the session ends with code 0, writing the
// dialogue log first when options.log asks for it. The first error (a file
// that cannot be read or written) is printed on standard error as
// "sobesednik: <message>" and ends the session with code 1.
int runBatch(const Options& options, std::FILE* input, std::FILE* output);

}  // namespace sob::tty
