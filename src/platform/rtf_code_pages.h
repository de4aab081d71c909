#pragma once

#include <array>

namespace sob::rtf {

// Inside the RTF reader: the code pages of document text. Text in a code
// page other than 1251 is converted to Windows-1251 a byte at a time.

// The code page a document is in unless it says otherwise.
inline constexpr int kDefaultCodePage = 1251;

// The Windows-1251 byte of every byte of a code page.
using ByteTable = std::array<char, 256>;

// The table of the code page, made once, or nullptr when no conversion is
// needed (1251 itself, or a code page the C library does not know, whose
// bytes are then taken as they are). A byte whose character Windows-1251
// lacks becomes "?", or stays as it is below 0x80. Thread-safe.
const ByteTable* tableForCodePage(int codePage);

// The code page of a font's \fcharsetN; `documentCodePage` for the character
// sets that name none (default, symbol and unknown ones).
int codePageOfCharset(int charset, int documentCodePage);

}  // namespace sob::rtf
