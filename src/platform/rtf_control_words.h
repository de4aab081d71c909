#pragma once

#include <string_view>

namespace sob::rtf {

// Inside the RTF reader: the control words it acts on. Every other control
// word is ignored.

enum class Word {
    Paragraph,    // \par, \line, \sect, \page, \row: end of an entry
    Tab,          // \tab, \cell
    Char,         // a word that stands for one character (\emdash, \lquote ...)
    Nothing,      // a word that stands for no visible character (\zwj ...)
    Unicode,      // \uN
    UnicodeSkip,  // \ucN
    Bin,          // \binN
    AnsiCodePage,
    DocumentCodePage,  // \mac, \pc, \pca: the character set of the document
    Font,
    DefaultFont,
    Plain,
    FontCharset,
    FontCodePage,
    FontTable,
    SkipDestination,
};

struct WordInfo {
    Word word;
    int value;
};

// What the control word `name` (without its backslash and parameter) does, or
// nullptr for a word the reader ignores.
const WordInfo* findControlWord(std::string_view name);

}  // namespace sob::rtf
