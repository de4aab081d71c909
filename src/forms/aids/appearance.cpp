#include "engine/spoken_lines.h"
#include "forms/control/editor_form.h"
#include "forms/window/main_form.h"

namespace sob {

namespace {

// Each setting command clears the defaults mark before it opens its picker,
// so even a cancelled choice counts as the appearance having been touched.
// A picker keeps the last value confirmed in it and opens showing it. True
// when the user confirmed a value.
template <typename Picker>
bool settingPicked(TForm1& form, Picker& picker) {
    form.N13.checked = false;
    return picker.Execute(form.platform.pickers);
}

}  // namespace

// Main window background.
void TForm1::N6Click() {
    if (settingPicked(*this, ColorDialog1)) color = ColorDialog1.Color;
}

// Transcript background.
void TForm1::N21Click() {
    if (settingPicked(*this, ColorDialog1)) RichEdit1.color = ColorDialog1.Color;
}

// Input line background.
void TForm1::N16Click() {
    if (settingPicked(*this, ColorDialog1)) Edit1.color = ColorDialog1.Color;
}

// Caption colours of "Сказать", "<" and "E/R": the shared picker three times
// in a row, each answer taken or left on its own.
void TForm1::N9Click() {
    if (settingPicked(*this, ColorDialog1)) SpeedButton1.font.color = ColorDialog1.Color;
    if (ColorDialog1.Execute(platform.pickers)) SpeedButton2.font.color = ColorDialog1.Color;
    if (ColorDialog1.Execute(platform.pickers)) SpeedButton3.font.color = ColorDialog1.Color;
}

// The user style's colour; it also becomes the transcript's current colour
// at once, so anything written before the next turn takes it too.
void TForm1::User1Click() {
    if (settingPicked(*this, ColorDialog2)) RichEdit1.currentStyle.color = ColorDialog2.Color;
}

// The CPU style's colour, likewise.
void TForm1::Cpu1Click() {
    if (settingPicked(*this, ColorDialog3)) RichEdit1.currentStyle.color = ColorDialog3.Color;
}

// Input line text colour.
void TForm1::Mystring2Click() {
    if (settingPicked(*this, ColorDialog1)) Edit1.font.color = ColorDialog1.Color;
}

// The user style's font; also the transcript's current font at once.
void TForm1::User2Click() {
    if (settingPicked(*this, FontDialog1)) takeFont(RichEdit1.currentStyle, FontDialog1.Font);
}

// The CPU style's font, likewise.
void TForm1::Cpu2Click() {
    if (settingPicked(*this, FontDialog2)) takeFont(RichEdit1.currentStyle, FontDialog2.Font);
}

// Input line font name and style; its picker offers size 8 only, and the
// line's size never changes.
void TForm1::Mystring1Click() {
    if (settingPicked(*this, FontDialog3)) {
        Edit1.font.name = FontDialog3.Font.name;
        Edit1.font.style = FontDialog3.Font.style;
    }
}

// Restores the initial appearance, with two differences from the start: the
// input line becomes bold and all three button captions black. The input
// line's font name, FontDialog3's style, the transcript's current style and
// the full-screen state are left alone; the styles take effect at the next
// turn.
void TForm1::N13Click() {
    color = colors::silver;
    RichEdit1.color = colors::silver;
    Edit1.color = colors::silver;

    Edit1.font.color = colors::black;
    Edit1.font.style = FontStyle::Bold;

    SpeedButton1.font.color = colors::black;
    SpeedButton2.font.color = colors::black;
    SpeedButton3.font.color = colors::black;

    ColorDialog1.Color = colors::black;
    ColorDialog2.Color = colors::black;
    ColorDialog3.Color = colors::black;

    const Font defaultFont;
    for (FontDialog* dialog : {&FontDialog1, &FontDialog2}) {
        dialog->Font.name = defaultFont.name;
        dialog->Font.size = defaultFont.size;
        dialog->Font.style = FontStyle::Regular;
    }
    FontDialog3.Font.name = defaultFont.name;
    FontDialog3.Font.size = defaultFont.size;

    // The editor's path and interval ("D:\\Txt.Dat", 1000); this change of
    // its fields keeps the mark, which is set once more at the end.
    Form2.restoreDefaults();

    N13.checked = true;
}

}  // namespace sob
