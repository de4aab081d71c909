#include <algorithm>
#include <string>

#include "engine/exchange_path.h"
#include "forms/control/editor_form.h"
#include "forms/window/main_form.h"
#include "platform/cp1251_literal.h"

namespace sob {

namespace {

// The mode panel of the status bar.
constexpr std::size_t modePanel = 2;

}  // namespace

// "&Cpu\User": the user talks to the program. The service line goes to the
// transcript only, in teal, followed by an empty line. The state polling
// stops the machine dialogue's timer at its next tick.
void TForm1::CpuUser1Click() {
    RichEdit1.currentStyle.color = colors::teal;
    StatusBar1.panels.at(modePanel).text = std::string("Режим Cpu\\User"_cp);
    RichEdit1.append(std::string("Сервис:   // Режим диалога Cpu\\User."_cp));
    RichEdit1.append("");
    CpuUser1.checked = true;
    Cpu31.checked = false;
}

// "C&pu\Cpu": the program talks to another copy of itself (or to itself)
// through the exchange file. The state polling starts the timer.
void TForm1::Cpu31Click() {
    RichEdit1.currentStyle.color = colors::teal;
    StatusBar1.panels.at(modePanel).text = std::string("Режим Cpu\\Cpu"_cp);
    RichEdit1.append(std::string("Сервис:   // Режим диалога Cpu\\Cpu."_cp));
    CpuUser1.checked = false;
    Cpu31.checked = true;
}

// The machine dialogue's tick: read the exchange file whole into the exchange
// buffer, take the period from the interval field, and answer the text with
// one turn. A file that cannot be read ends the tick before the period is
// touched; the next tick tries again. So does a path that reaches the phrase
// base or the log: its content is no phrase, and the turn would write its
// reply over it.
void TForm1::Timer6Timer() {
    TForm2& editor = Form2;
    checkExchangePath(editor.Edit1.text());
    Memo1.LoadFromFile(editor.Edit1.text());
    // The field may hold a value it has not corrected yet (it corrects on
    // leaving it); a period of 0 would stop the dialogue for good.
    Timer6.setInterval(
        std::clamp(editor.SpinEdit1.value(), editor.SpinEdit1.minValue, editor.SpinEdit1.maxValue));
    SpeedButton1.click();
}

}  // namespace sob
