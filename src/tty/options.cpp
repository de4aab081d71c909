/*
 * Turns the argument list into an Options value in one left-to-right pass. It stops at the first
 * bad argument and leaves a message in error. help and version are only flags here; main acts on
 * them, and usageText() holds the matching help text.
 */
#include "tty/options.h"

namespace sob::tty {

// Repeats are accepted, and the last --dir wins. The word after --dir or -d is taken as the folder
// even when it starts with a dash, so --dir --log sets dir to "--log".
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--log") {
            options.log = true;
        } else if (argument == "--dir" || argument == "-d") {
            if (i + 1 >= arguments.size()) {
                error = "option '" + argument + "' needs a folder";
                return std::nullopt;
            }
            // ++i consumes the folder, so the loop does not read it as an option; argument still
            // refers to the option itself.
            options.dir = arguments[++i];
        } else if (argument.starts_with("--dir=")) {
            options.dir = argument.substr(6);
        } else {
            error = "unknown argument '" + argument + "' (see --help)";
            return std::nullopt;
        }
        // An empty folder after --dir=, or an empty argument after --dir, is refused with its own
        // message.
        if ((argument == "--dir" || argument.starts_with("--dir=")) && options.dir.empty()) {
            error = "option '--dir' needs a folder";
            return std::nullopt;
        }
    }
    return options;
}

std::string usageText() {
    // Adjacent literals join into one string, which main prints as is with fputs.
    return "Usage: sobesednik-tty [--dir DIR] [--log]\n"
           "       sobesednik-tty --help | --version\n"
           "\n"
           "The conversation program in a terminal, on the phrase base in DIR/Base\n"
           "(default: the current folder).\n"
           "\n"
           "On a terminal it talks interactively: type a phrase and press Enter;\n"
           "/help (/помощь) lists the commands. Ctrl+D or /exit leaves and writes\n"
           "the dialogue log; Ctrl+C leaves without it.\n"
           "\n"
           "With its input from a pipe or a file, each input line is one turn and\n"
           "each reply one output line, in UTF-8.\n"
           "\n"
           "Options:\n"
           "  -d, --dir DIR  work in DIR instead of the current folder\n"
           "      --log      without a terminal: write the dialogue log at the end\n"
           "  -h, --help     print this text and exit\n"
           "      --version  print the version and exit\n";
}

}  // namespace sob::tty
