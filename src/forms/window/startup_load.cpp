#include <cstdint>
#include <string>

#include "engine/base_files.h"
#include "forms/window/main_form.h"
#include "forms/window/run_once.h"
#include "platform/cp1251_literal.h"

namespace sob {

// Start-up load: counts the main phrases and the branch lines of the keyword
// file into the status bar. Line 0, the header, is not counted. A line is a
// branch line when it begins with "_"; every other line, an empty one too,
// is a main phrase (an empty line has no "_" in front; the program itself
// never writes one).
void TForm1::Timer3Timer() {
    runOnce(Timer3, [this] {
        StatusBar1.panels[0].text = std::string("Идёт загрузка подождите..."_cp);
        Edit1.readOnly = true;
        SpeedButton1.enabled = false;
        RichEdit2.LoadFromFile(baseFiles::keywords);
        std::int32_t mainPhrases = 0;
        std::int32_t branches = 0;
        const EntryStore& lines = RichEdit2.entries();
        for (auto line = lines.at(1); line != lines.end(); ++line) {
            if ((*line).starts_with('_'))
                ++branches;
            else
                ++mainPhrases;
        }
        StatusBar1.panels[1].text = std::string("Программе известно:   [главные фразы - "_cp) +
                                    std::to_string(mainPhrases) + std::string("   ветки - "_cp) +
                                    std::to_string(branches) + "]";
        Edit1.readOnly = false;
        // The next polling tick sets it again by the input.
        SpeedButton1.enabled = true;
        StatusBar1.panels[0].text = std::string("Загрузка окончена"_cp);
    });
}

}  // namespace sob
