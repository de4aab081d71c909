#include "forms/window/main_form.h"

namespace sob {

// Undo: one line off each list (they are not line for line in step: service
// lines are in the transcript only), then the shake. What the turn learnt
// stays learnt.
void TForm1::SpeedButton2Click() {
    if (RichEdit1.lineCount() > 0) RichEdit1.deleteLine(RichEdit1.lineCount() - 1);
    if (RichEdit4.Count() > 0) RichEdit4.Delete(RichEdit4.Count() - 1);
    Timer7.setEnabled(true);
}

// Ctrl+Z.
void TForm1::N15Click() {
    SpeedButton2.click();
}

}  // namespace sob
