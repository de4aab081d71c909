/*
 * Table test for singleLine: each case pairs pasted text with the single line expected, and
 * SCOPED_TRACE names the failing case. The cases show that trailing line breaks are dropped and
 * that each inner break, with CR LF counted as one, becomes a blank, as does a tab. Other control
 * bytes are removed, and bytes 0x80 and above are kept.
 */
#include "platform/single_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sob {
namespace {

TEST(SingleLine, PastedBreaksAndControlCharactersLeaveOneCleanLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"plain text stays", "Привет, как дела?", "Привет, как дела?"},
        {"trailing LF dropped", "Кюрщц бжъ\n", "Кюрщц бжъ"},
        {"trailing CR LF dropped", "Кюрщц бжъ\r\n", "Кюрщц бжъ"},
        {"several trailing breaks dropped", "да\r\n\n\r", "да"},
        {"inner LF is a blank", "первая\nвторая", "первая вторая"},
        {"inner CR LF is one blank", "первая\r\nвторая", "первая вторая"},
        {"inner lone CR is a blank", "первая\rвторая", "первая вторая"},
        {"two inner breaks are two blanks", "а\n\nб", "а  б"},
        {"tab is a blank", "а\tб", "а б"},
        {"leading break is a blank", "\nа", " а"},
        {"NUL, ESC, BEL, DEL dropped",
         std::string("а\0б\x1b[0m\x07в\x7fг", sizeof "а\0б\x1b[0m\x07в\x7fг" - 1), "аб[0mвг"},
        {"only breaks give nothing", "\r\n\n", ""},
        {"empty stays empty", "", ""},
        // Windows-1251 letters in 0x80..0x9F are characters, not controls.
        {"high bytes kept", "\x80\x90\x98\xff", "\x80\x90\x98\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(singleLine(c.text), c.line);
    }
}

}  // namespace
}  // namespace sob
