#include "forms/aids/about_form.h"
#include "forms/aids/keyboard_form.h"
#include "forms/control/editor_form.h"
#include "forms/window/main_form.h"

namespace sob {

void TForm1::suspendForSecondaryWindow() {
    Timer1.setEnabled(false);
    enabled = false;
}

void TForm1::resumeFromSecondaryWindow() {
    Timer1.setEnabled(true);
    enabled = true;
}

// "Ре&дактор": opens the editor window over a disabled main window.
void TForm1::N38Click() {
    suspendForSecondaryWindow();
    Form2.open();
}

// Opens the about window, always collapsed: the main window's polling stops
// and it is disabled until "Закрыть".
void TForm1::N12Click() {
    Timer1.setEnabled(false);
    Form3.setHeight(TForm3::collapsedHeight);
    enabled = false;
    Form3.centre();
    Form3.show();
    Form3.enabled = true;
}

// Opens the virtual keyboard: the main window's polling stops and the
// window is disabled, so the keyboard is the only way into the input line;
// then the keyboard shows, centred, and starts its own polling.
void TForm1::N22Click() {
    suspendForSecondaryWindow();
    Form4.centre();
    Form4.show();
    Form4.enabled = true;
    Form4.Timer1.setEnabled(true);
}

}  // namespace sob
