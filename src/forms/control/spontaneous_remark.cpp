#include <string>

#include "engine/spoken_lines.h"
#include "forms/window/main_form.h"

namespace sob {

// The remark tick, every second while a turn has armed it: the second tick
// after the counter was last 0 adds a remark drawn from the list the turn
// loaded (never its first entry) and disarms the timer. A disarm in between
// keeps the count, so the next arming brings the remark at its first tick.
void TForm1::Timer9Timer() {
    RemarkCounter += 500;
    if (RemarkCounter != Timer9.interval()) return;

    platform.screen.busyCursor = true;
    // With fewer than two entries there is no remark to draw; entry 1 then
    // reads as the empty text.
    const int last = RichEdit2.Count() - 1;
    const int index = last >= 1 ? platform.random.drawBetween(1, last) : 1;
    MediaPlayer5.Play();
    RichEdit1.currentStyle = speakerStyle(ColorDialog3, FontDialog2);
    const std::string remark = RichEdit2.Strings(index);
    RichEdit1.append(remark);
    RichEdit4.Add(std::string(cpuLabel) + remark);
    platform.screen.busyCursor = false;
    RemarkCounter = 0;
    Timer9.setEnabled(false);
}

}  // namespace sob
