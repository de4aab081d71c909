#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base_files.h"
#include "forms/window/main_form.h"
#include "forms/window/run_once.h"

namespace sob {

// Menu statistics: appends to "Входящие выражения:" the number of keys
// (the lines of the keyword file after its header), to "Исходящие
// выражения:" the number of replies (the lines of the six reply lists plus
// the ";" that end the reply alternatives of the keyword file) and to
// "Итого:" their sum.
void TForm1::Timer8Timer() {
    runOnce(Timer8, [this] {
        std::int32_t incoming = 0;
        std::int32_t outgoing = 0;
        RichEdit2.LoadFromFile(baseFiles::keywords);
        incoming += RichEdit2.Count();
        N18.caption += " [" + std::to_string(incoming - 1) + "]";
        for (std::string_view list :
             {baseFiles::longPhraseReplies, baseFiles::idlePrompts, baseFiles::repeatReplies,
              baseFiles::questionReplies, baseFiles::statementReplies, baseFiles::abuseReplies}) {
            RichEdit2.LoadFromFile(list);
            outgoing += RichEdit2.Count();
        }
        RichEdit2.LoadFromFile(baseFiles::keywords);
        const EntryStore& lines = RichEdit2.entries();
        for (auto line = lines.at(1); line != lines.end(); ++line)
            outgoing += static_cast<std::int32_t>(std::ranges::count(*line, ';'));
        N19.caption += " [" + std::to_string(outgoing) + "]";
        N20.caption += " [" + std::to_string(incoming - 1 + outgoing) + "]";
    });
}

}  // namespace sob
