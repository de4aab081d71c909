#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sob {

// The encodings a plain-text (not RTF) list file is read in. The program
// writes Windows-1251 only; the others come from editors: UTF-8 is what Linux
// editors write (LibreOffice's text export with a BOM), UTF-16 what some
// Windows editors write, always with a BOM.
enum class TextEncoding { Windows1251, Utf8, Utf16LE, Utf16BE };

// How the bytes of a plain-text file are taken: a UTF-8 or UTF-16 byte order
// mark says so; else bytes that are valid UTF-8 and hold a byte above 0x7F are
// UTF-8; anything else is Windows-1251. A Windows-1251 text with Cyrillic
// letters is practically never valid UTF-8: a letter's byte (0xC0 to 0xFF)
// would have to be followed by one of 0x80 to 0xBF, which are punctuation and
// rare letters, every time.
TextEncoding plainTextEncoding(std::string_view bytes);

// Whether the bytes are well-formed UTF-8: shortest forms only, no
// surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Turns the `size` bytes of a plain-text file in `encoding` into its text in
// Windows-1251, where they lie (the text never grows, so a large file needs no
// second copy): the byte order mark is dropped, and every character the code
// page lacks becomes "?", as one typed into an ANSI edit control does, and so
// does every malformed sequence. Returns the length of the text, which starts
// at `bytes`. Windows-1251 bytes stay as they are.
std::size_t toCp1251InPlace(char* bytes, std::size_t size, TextEncoding encoding);

}  // namespace sob
