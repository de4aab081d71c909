#include <string>

#include "engine/base_files.h"
#include "engine/spoken_lines.h"
#include "forms/window/main_form.h"

namespace sob {

// The idle tick, every second: after 60 to 90 seconds without a completed
// turn the program says a line from "Base\Pause.Dat" to wake the user. The
// threshold is drawn afresh on each tick, so a prompt never comes before the
// 60th tick and always by the 90th. The prompt is written in the shared
// colour only; the rest of the style stays as the last line left it.
void TForm1::Timer2Timer() {
    platform.random.randomize(platform.clock);
    const int threshold = platform.random.drawBetween(60, 90);
    ++engine.IdleTicks;
    if (engine.IdleTicks < threshold) return;

    RichEdit2.LoadFromFile(baseFiles::idlePrompts);
    engine.Answer = RichEdit2.Strings(platform.random.Random(RichEdit2.Count()));
    RichEdit1.currentStyle.color = ColorDialog1.Color;
    RichEdit1.append(engine.Answer);
    RichEdit4.Add(std::string(cpuLabel) + engine.Answer);
    MediaPlayer5.Play();
    engine.IdleTicks = 0;
}

}  // namespace sob
