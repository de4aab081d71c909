#include "forms/window/main_form.h"

namespace sob {

// The state polling, on every tick: Say, E/R and Enter are offered exactly
// while the input holds a character; undo (button and Ctrl+Z) exactly while
// the transcript has a line; the machine dialogue's exchange poll follows
// the "Cpu\Cpu" check (enabling a running timer keeps its period); and the
// input line asks for the keyboard focus.
void TForm1::Timer1Timer() {
    SpeedButton1.enabled = !Edit1.text().empty();
    SpeedButton3.enabled = !Edit1.text().empty();
    Talk.enabled = !Edit1.text().empty();
    SpeedButton2.enabled = RichEdit1.lineCount() > 0;
    N15.enabled = RichEdit1.lineCount() > 0;
    Timer6.setEnabled(Cpu31.checked);
    focusRequest = &Edit1;
    ++focusRequestCount;
}

// A polling tick changes nothing when every state it sets already holds and
// the focus needs no moving. (The request count only tells the front end of
// a new request; a request it would not apply is no change.)
bool TForm1::pollingWouldChangeNothing() const {
    const bool hasInput = !Edit1.text().empty();
    const bool hasLines = RichEdit1.lineCount() > 0;
    return SpeedButton1.enabled == hasInput && SpeedButton3.enabled == hasInput &&
           Talk.enabled == hasInput && SpeedButton2.enabled == hasLines &&
           N15.enabled == hasLines && Timer6.enabled() == Cpu31.checked && focusRequest == &Edit1 &&
           !focusWanted;
}

}  // namespace sob
