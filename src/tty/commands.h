#pragma once

#include <optional>
#include <string>

namespace sob::tty {

// What a line typed in the interactive session asks for. A line that begins
// with "/" is a command (Russian or English name); "//" at the start says
// the rest as a phrase that begins with "/"; any other line is a phrase.
struct Command {
    enum class Kind {
        Nothing,  // an empty line
        Say,
        Help,
        Exit,
        NewDialogue,
        Undo,
        Statistics,
        Layout,
        MachineDialogue,
        UserDialogue,
        Forget,
        Unknown,
    };
    Kind kind = Kind::Nothing;
    std::string text;  // Say: the phrase; Unknown: the command word (UTF-8)
    // MachineDialogue: the exchange file's path and the interval as typed,
    // either missing to keep the one in force.
    std::optional<std::string> path;
    std::optional<std::string> interval;
};

Command parseCommand(const std::string& utf8Line);

// The interval of the machine dialogue as typed: a whole number of
// milliseconds from 1 to 60000.
std::optional<int> parseInterval(const std::string& text);

}  // namespace sob::tty
