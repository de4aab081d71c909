#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sob::tty {

// The command line of sobesednik-tty.
struct Options {
    bool help = false;
    bool version = false;
    // Write the dialogue log at the end of the input (non-interactive mode;
    // the interactive mode writes it whenever the session ends through Exit).
    bool log = false;
    // The working folder, where Base\ lies; empty: the current folder.
    std::string dir;
};

// Reads the arguments (without the program name). Returns the options, or
// sets `error` to what is wrong with them.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error);

// The text --help prints (UTF-8).
std::string usageText();

}  // namespace sob::tty
