#pragma once

#include <string_view>

#include "platform/graphics.h"
#include "platform/pickers.h"

namespace sob {

// How a line of the dialogue is written down: the label it carries in the
// dialogue record, and the style the transcript shows it in.

// Labels of the dialogue record: the speaker, a colon and five blanks.
inline constexpr std::string_view userLabel = "USER:     ";
inline constexpr std::string_view cpuLabel = "CPU:     ";

// Gives a text style the name, size and style of a font; its colour stays.
inline void takeFont(TextStyle& style, const Font& font) {
    style.fontName = font.name;
    style.size = font.size;
    style.style = font.style;
}

// A speaker's style: the colour confirmed in its colour picker and the font
// confirmed in its font picker (the font's own colour plays no part).
inline TextStyle speakerStyle(const ColorDialog& color, const FontDialog& font) {
    TextStyle style;
    style.color = color.Color;
    takeFont(style, font.Font);
    return style;
}

}  // namespace sob
