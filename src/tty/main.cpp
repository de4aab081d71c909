// sobesednik-tty: the conversation program in a terminal, on the same model
// as the window program. Interactive when standard input is a terminal;
// otherwise each input line is one turn and each reply one output line.

#include <langinfo.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tty/batch_session.h"
#include "tty/interactive_session.h"
#include "tty/options.h"

#ifndef SOB_VERSION
#define SOB_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    // The dialogue log prints the date and the time in the user's format.
    std::setlocale(LC_ALL, "");
    // The terminal speaks UTF-8 whatever the locale says; the edit line
    // measures characters by it.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");

    std::string error;
    const auto options =
        sob::tty::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "sobesednik: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(sob::tty::usageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("sobesednik-tty %s\n", SOB_VERSION);
        return 0;
    }
    if (!options->dir.empty() && chdir(options->dir.c_str()) != 0) {
        std::fprintf(stderr, "sobesednik: cannot work in the folder %s: %s\n", options->dir.c_str(),
                     std::strerror(errno));
        return 1;
    }

    if (isatty(STDIN_FILENO) == 1) {
        // For tests: the program's timers that many times faster.
        const char* scale = std::getenv("SOBESEDNIK_TIME_SCALE");
        sob::tty::InteractiveSession session(scale != nullptr ? std::atoi(scale) : 1);
        return session.run();
    }
    return sob::tty::runBatch(*options, stdin, stdout);
}
