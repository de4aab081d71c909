#include "forms/window/main_form.h"

namespace sob {

// New dialogue: empties the transcript, the dialogue record and the input,
// then shakes the window. The engine's state and the phrase base stay.
void TForm1::N2Click() {
    RichEdit1.clear();
    RichEdit4.Clear();
    Edit1.setText("");
    Timer7.setEnabled(true);
}

}  // namespace sob
