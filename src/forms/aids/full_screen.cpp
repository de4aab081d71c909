#include "forms/window/main_form.h"

namespace sob {

namespace {

// The status bar is aligned to the window's bottom edge across its width.
void keepStatusBarAtBottom(TForm1& form) {
    form.StatusBar1.bounds.left = 0;
    form.StatusBar1.bounds.width = form.clientWidth();
    form.StatusBar1.bounds.top = form.clientHeight() - form.StatusBar1.bounds.height;
}

}  // namespace

// Switches between the normal size and full screen. In full screen the
// transcript and the input bar stretch with the maximised window (W, H: its
// outer size) and the buttons keep to the right edge; back at the normal
// size they return to fixed sizes (the transcript 2 pixels taller than at
// start).
void TForm1::N40Click() {
    if (!N40.checked) {
        N40.checked = true;
        N40.caption = "Normal";
        maximize();
        const int W = bounds.width;  // outer size after maximising
        const int H = bounds.height;
        TabControl1.bounds.width = W - 4;
        TabControl1.bounds.height = H - 98;
        RichEdit1.bounds.width = W - 11;
        RichEdit1.bounds.height = H - 108;
        TabControl2.bounds.width = W - 5;
        TabControl2.bounds.top = H - 99;
        SpeedButton1.bounds.left = W - 93;
        SpeedButton3.bounds.left = W - 136;
        SpeedButton2.bounds.left = W - 163;
        Edit1.bounds.width = W - 167;
    } else {
        N40.checked = false;
        N40.caption = "Full Screen";
        restore();
        TabControl1.bounds.width = 588;
        TabControl1.bounds.height = 313;
        RichEdit1.bounds.width = 581;
        RichEdit1.bounds.height = 305;
        TabControl2.bounds.width = 585;
        TabControl2.bounds.top = 312;
        SpeedButton1.bounds.left = 496;
        SpeedButton3.bounds.left = 453;
        SpeedButton2.bounds.left = 426;
        Edit1.bounds.width = 422;
    }
    keepStatusBarAtBottom(*this);
}

}  // namespace sob
