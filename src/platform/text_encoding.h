#pragma once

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

// The text of a plain-text file in Windows-1251: the bytes themselves when
// they are Windows-1251, or else the text decoded into `storage` (the byte
// order mark dropped), with "?" for every character the code page lacks and
// for every malformed sequence, as a character typed into an ANSI edit
// control becomes.
std::string_view plainTextAsCp1251(std::string_view bytes, std::string& storage);

}  // namespace sob
