#include "engine/turn.h"
#include "forms/control/editor_form.h"
#include "forms/window/main_form.h"

namespace sob {

// One conversation turn over this window's elements. The exchange file's
// path is the editor window's path field.
void TForm1::SpeedButton1Click() {
    TurnContext turn{
        .platform = platform,
        .state = engine,
        .transcript = RichEdit1,
        .scratch = RichEdit2,
        .replyLists = RichEdit3,
        .record = RichEdit4,
        .exchange = Memo1,
        .topicWords = Memo4,
        .input = Edit1,
        .userMode = CpuUser1,
        .cpuMode = Cpu31,
        .exchangePath = Form2.Edit1,
        .farewellTimer = Timer4,
        .remarkTimer = Timer9,
        .sendCue = MediaPlayer2,
        .cpuCue = MediaPlayer5,
        .userColor = ColorDialog2,
        .cpuColor = ColorDialog3,
        .userFont = FontDialog1,
        .cpuFont = FontDialog2,
    };
    runTurn(turn);
}

// Enter, through the hidden default button.
void TForm1::TalkClick() {
    SpeedButton1.click();
}

}  // namespace sob
