/*
 * Turns one typed line into a Command. An empty line gives Nothing, a line not starting with "/"
 * is said as it stands, and "//" says the rest with one slash dropped. Otherwise the word after
 * the slash is matched against a table of Russian and English names, and only the machine dialogue
 * reads arguments after it. parseInterval checks an interval's text separately.
 */
#include "tty/commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace sob::tty {

namespace {

using Kind = Command::Kind;

// Matched exactly after ASCII-only lowering, so a Russian name typed with capitals, such as
// "/Помощь", stays Unknown.
constexpr std::array<std::pair<std::string_view, Kind>, 20> kNames{{
    {"помощь", Kind::Help},
    {"help", Kind::Help},
    {"выход", Kind::Exit},
    {"exit", Kind::Exit},
    {"новый", Kind::NewDialogue},
    {"new", Kind::NewDialogue},
    {"отмена", Kind::Undo},
    {"undo", Kind::Undo},
    {"статистика", Kind::Statistics},
    {"stats", Kind::Statistics},
    {"раскладка", Kind::Layout},
    {"layout", Kind::Layout},
    {"машина", Kind::MachineDialogue},
    {"cpu", Kind::MachineDialogue},
    {"человек", Kind::UserDialogue},
    {"user", Kind::UserDialogue},
    {"забудь", Kind::Forget},
    {"forget", Kind::Forget},
    {"?", Kind::Help},
    {"quit", Kind::Exit},
}};

// Only blanks and tabs count as space; a text made wholly of them gives an empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

std::optional<int> parseInterval(const std::string& text) {
    int value = 0;
    // The whole text must be digits with an optional leading minus: "250ms", "+5" or " 5" fail,
    // and so does a value that overflows int.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > 60000) return std::nullopt;
    return value;
}

Command parseCommand(const std::string& utf8Line) {
    Command command;
    if (utf8Line.empty()) return command;
    if (!utf8Line.starts_with('/')) {
        command.kind = Kind::Say;
        command.text = utf8Line;
        return command;
    }
    if (utf8Line.starts_with("//")) {
        command.kind = Kind::Say;
        command.text = utf8Line.substr(1);
        return command;
    }
    const std::string_view rest = std::string_view(utf8Line).substr(1);
    const auto space = rest.find_first_of(" \t");
    const std::string word = lowerAscii(rest.substr(0, space));
    // For "/cpu  a.txt 100 " this gives "a.txt 100"; with no blank after the word there are no
    // arguments.
    const std::string_view arguments =
        space == std::string_view::npos ? "" : trim(rest.substr(space));
    const auto found = std::find_if(kNames.begin(), kNames.end(),
                                    [&](const auto& name) { return name.first == word; });
    if (found == kNames.end()) {
        command.kind = Kind::Unknown;
        // The word keeps its typed case: "/FOO bar" gives "/FOO".
        command.text = "/" + std::string(rest.substr(0, space));
        return command;
    }
    command.kind = found->second;
    if (command.kind == Kind::MachineDialogue && !arguments.empty()) {
        // PATH, or PATH and the interval after the last blank; a path may
        // hold blanks.
        const auto lastBlank = arguments.find_last_of(" \t");
        if (lastBlank == std::string_view::npos) {
            command.path = std::string(arguments);
        } else {
            command.path = std::string(trim(arguments.substr(0, lastBlank)));
            command.interval = std::string(arguments.substr(lastBlank + 1));
        }
    }
    return command;
}

}  // namespace sob::tty
