#pragma once

#include "forms/aids/about_form.h"
#include "forms/aids/keyboard_form.h"
#include "forms/control/editor_form.h"
#include "forms/window/main_form.h"
#include "platform/platform.h"

namespace sob {

// The program's start-up: the four windows, built in order.
//
// The constructor builds the main window from its definition (elements,
// word lists, menu, timers armed, the six sound players opened), which runs
// its creation handler FormCreate (loading "Base\Words.dat"; a failure there
// is shown in the error box and the start-up goes on); then it builds the
// editor, the about window and the virtual keyboard, hidden, in this order,
// each with the main window it works on. The main window is given the three
// by reference when it is built and uses them only from its handlers. Last
// the constructor removes the temporary files that writes cut short in an
// earlier run left beside the files the program writes (see
// removeLeftoverTemporaryFiles). A sound file that cannot be opened throws
// StartupError out of the constructor: the program shows it in the
// "Application Error" box and exits with code 1.
//
// show() shows the main window centred on the desktop; the caller then
// starts the event loop, which drives the scheduler: no tick runs before.
class Program {
public:
    explicit Program(Platform& platform);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void show();

    // Built in this order; destroyed in the reverse order, so that the
    // secondary windows, which refer to the main window, go first when the
    // program ends.
    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
    TForm4 Form4;
};

}  // namespace sob
