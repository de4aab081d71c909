#pragma once

#include <string>
#include <vector>

#include "engine/forget_learning.h"

namespace sob::tty {

// What the terminal itself says, in Windows-1251 like every text of the
// program. One place for each wording.
namespace messages {

// The lines of /помощь.
std::vector<std::string> help();
// Said once when the interactive session starts.
std::string greeting();
// One line per outcome of forgetting the last turn's learning.
std::string forgetOutcome(const ForgetOutcome& outcome);
std::string learntNothing();
std::string alreadyForgotten();

std::string newDialogue();
std::string undone(const std::string& line);
std::string nothingToUndo();
std::string nothingToConvert();
std::string separatorsRefused();
std::string unknownCommand(const std::string& command);
std::string badInterval(const std::string& interval);
std::string machineDialogue(const std::string& path, int interval);
std::string errorLine(const std::string& text);
std::string logWritten();
std::string leftWithoutLog();

}  // namespace messages

}  // namespace sob::tty
