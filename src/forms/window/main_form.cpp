/*
 * Builds and shuts down the main window. The constructor sets every element's start properties,
 * fills the word lists, and assembles the menu tree from the MenuItem members. It then binds each
 * item, button and timer to its TForm1 handler and opens the six sound files in order. Only then
 * does it hand FormCreate to the dispatcher, which loads the keyword list. Close stops all timers
 * and players before onClosed lets the program quit, and allMenuItems and timers give the menu
 * items and timers as flat lists.
 */
#include "forms/window/main_form.h"

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/base_files.h"
#include "forms/window/word_lists.h"
#include "platform/cp1251_literal.h"

namespace sob {

namespace {

// Copies a Windows-1251 literal into an owned std::string for captions and hints.
std::string text(std::string_view s) {
    return std::string(s);
}

}  // namespace

// players is declared after the six MediaPlayer members, so it holds the addresses of players
// already built. Of the timers, the three built with false (Timer4, Timer6, Timer9) are the ones
// the header marks as stopped.
TForm1::TForm1(Platform& platform_, TForm2& editor, TForm3& about, TForm4& keyboard)
    : Form("Form1", platform_.screen),
      platform(platform_),
      Form2(editor),
      Form3(about),
      Form4(keyboard),
      // The sound cues, each with its file (names relative to the working folder).
      MediaPlayer1("MediaPlayer1", "Sound\\KeyBoard.wav"),
      MediaPlayer2("MediaPlayer2", "Sound\\Button3.wav"),
      MediaPlayer3("MediaPlayer3", "Sound\\Button2.wav"),
      MediaPlayer4("MediaPlayer4", "Sound\\Button1.wav"),
      MediaPlayer5("MediaPlayer5", "Sound\\CpuSound.wav"),
      MediaPlayer6("MediaPlayer6", "Sound\\Close.wav"),
      // "&Система"
      N1("N1", text("&Система"_cp)),
      N2("N2", text("&Новый диалог"_cp)),
      N23("N23", "-"),
      N22("N22", text("&Вызвать виртуальную клавиатуру"_cp)),
      N17("N17", text("&Подробнее о базе:"_cp)),
      N18("N18", text("&Входящие выражения:"_cp)),
      N19("N19", text("&Исходящие выражения:"_cp)),
      N20("N20", text("&Итого:"_cp)),
      N3("N3", "-"),
      N4("N4", text("В&ыход"_cp)),
      // "&Настройки"
      N5("N5", text("&Настройки"_cp)),
      N6("N6", text("&Цвет основного фона "_cp)),
      N21("N21", text("Ц&вет фона поля вывода реплик"_cp)),
      N16("N16", text("Цв&ет фона поля ввода реплик"_cp)),
      N9("N9", text("Цве&т шрифтов кнопок на панели"_cp)),
      N15("N15", "-"),
      N7("N7", text("Цвет &реплик"_cp)),
      User1("User1", "&User"),
      Cpu1("Cpu1", "&Cpu"),
      Mystring2("Mystring2", "&My string"),
      N36("N36", "-"),
      N10("N10", text("&Параметры шрифта"_cp)),
      User2("User2", "&User"),
      Cpu2("Cpu2", "&Cpu"),
      Mystring1("Mystring1", "&My string"),
      N8("N8", "-"),
      N13("N13", text("Вернуть первоначальные настройки"_cp)),
      N14("N14", "-"),
      N37("N37", text("&Режим"_cp)),
      CpuUser1("CpuUser1", "&Cpu\\User"),
      Cpu31("Cpu31", "C&pu\\Cpu"),
      N38("N38", text("Ре&дактор"_cp)),
      N39("N39", "-"),
      N40("N40", "&Full Screen"),
      // "С&правка"
      N11("N11", text("С&правка"_cp)),
      N12("N12", text("&О программе..."_cp)),
      // The timers are armed here; they tick once the event loop runs.
      Timer1(platform_.scheduler, "Timer1", 1, true),
      Timer2(platform_.scheduler, "Timer2", 1000, true),
      Timer3(platform_.scheduler, "Timer3", 1, true),
      Timer4(platform_.scheduler, "Timer4", 1, false),
      Timer5(platform_.scheduler, "Timer5", 1, true),
      Timer6(platform_.scheduler, "Timer6", 3000, false),
      Timer7(platform_.scheduler, "Timer7", 1, true),
      Timer8(platform_.scheduler, "Timer8", 1000, true),
      Timer9(platform_.scheduler, "Timer9", 1000, false),
      players{&MediaPlayer1, &MediaPlayer2, &MediaPlayer3,
              &MediaPlayer4, &MediaPlayer5, &MediaPlayer6} {
    // The window itself: shown (centred) by the start-up once it is built.
    caption = text("Разработчик: Тельдор Мардун. v2.105"_cp);
    // The height is the sum of the stacked strips: the transcript frame from 0 (313 high), the
    // input bar from 312 to 342, and the status bar from 342 (19 high), ending at 361. The width
    // 587 matches the status bar.
    setClientSize(587, 361);
    color = colors::silver;
    font = Font{};  // the default font, in the window-text colour
    cursor = CursorShape::NoDrop;
    visible = false;

    TabControl1.bounds = {0, 0, 588, 313};

    RichEdit1.bounds = {3, 6, 581, 303};
    RichEdit1.readOnly = true;
    RichEdit1.centred = true;
    RichEdit1.color = colors::silver;
    RichEdit1.cursor = CursorShape::No;
    RichEdit1.hint = text("Поле для отображения диалога"_cp);

    TabControl2.bounds = {0, 312, 585, 30};
    TabControl2.cursor = CursorShape::No;

    Edit1.bounds = {3, 5, 422, 21};
    Edit1.maxLength = 255;
    Edit1.color = colors::silver;
    Edit1.font = Font{.color = colors::black};
    Edit1.hint = text("Поле для ввода фразы пользователя"_cp);
    // Every change of the input text reaches Edit1Change, which sounds the keyboard cue.
    Edit1.onChange = [this] { Edit1Change(); };

    // The input bar's three buttons: flat, with the hand pointer, disabled
    // until the state polling finds something for them to do.
    const auto setUpBarButton = [](SpeedButton& button, std::string buttonCaption, Bounds place,
                                   Color captionColor, std::string buttonHint,
                                   std::function<void()> onClick) {
        button.caption = std::move(buttonCaption);
        button.bounds = place;
        button.flat = true;
        button.enabled = false;
        button.font.color = captionColor;
        button.cursor = CursorShape::Hand;
        button.hint = std::move(buttonHint);
        button.onClick = std::move(onClick);
    };
    // The buttons sit in a row right of the input line, which ends at 3 + 422 = 425: 426..453,
    // 453..496 and 496..582, all inside the 585-wide input bar.
    setUpBarButton(SpeedButton2, "<", {426, 5, 27, 22}, colors::black,
                   text("Отмена (Альтернатива клавиша: <Ctrl + Z>)"_cp),
                   [this] { SpeedButton2Click(); });
    setUpBarButton(SpeedButton3, "E/R", {453, 5, 43, 22}, colors::windowText,
                   text("Раскладка (Альтернатива клавиша: <Ctrl + S>)"_cp),
                   [this] { SpeedButton3Click(); });
    setUpBarButton(SpeedButton1, text("Сказать"_cp), {496, 5, 86, 22}, colors::windowText,
                   text("Кнопка отправки текста (Альтернативная клавиша: <ENTER>)"_cp),
                   [this] { SpeedButton1Click(); });

    StatusBar1.bounds = {0, 342, 587, 19};
    // The panels are 130, 322 and 50 wide, and the third names the Cpu\User mode that CpuUser1,
    // checked below, stands for.
    StatusBar1.panels = {{130, ""}, {322, ""}, {50, text("Режим Cpu\\User"_cp)}};
    StatusBar1.cursor = CursorShape::Help;
    StatusBar1.hint = text("Индикатор"_cp);

    // The hidden default button, outside the visible area: Enter clicks it.
    Talk.caption = text("<ENTER> (Для кнопки сказать)"_cp);
    // At x -200 with width 186, the right edge lies at -14, so the button is never seen, yet as
    // default button it still lets Enter reach TalkClick.
    Talk.bounds = {-200, 107, 186, 17};
    Talk.isDefault = true;
    Talk.onClick = [this] { TalkClick(); };

    FontDialog3.onlySize8 = true;

    Memo1.assign(abusiveWordList());
    Memo4.assign(topicWordList());

    // The main menu.
    menuBar = {&N1, &N5, &N11};
    N1.items = {&N2, &N23, &N22, &N17, &N3, &N4};
    N17.items = {&N18, &N19, &N20};
    N5.items = {&N6, &N21, &N16, &N9,  &N15, &N7,  &N36, &N10,
                &N8, &N13, &N14, &N37, &N38, &N39, &N40};
    N7.items = {&User1, &Cpu1, &Mystring2};
    N10.items = {&User2, &Cpu2, &Mystring1};
    N37.items = {&CpuUser1, &Cpu31};
    N11.items = {&N12};

    // The separators N15 and N36 carry the Ctrl+Z and Ctrl+S shortcuts and get handlers below, the
    // same keys the undo and layout buttons' hints name.
    N15.shortcut = "Ctrl+Z";
    N36.shortcut = "Ctrl+S";
    N13.checked = true;
    CpuUser1.checked = true;

    N2.onClick = [this] { N2Click(); };
    N22.onClick = [this] { N22Click(); };
    N4.onClick = [this] { N4Click(); };
    N6.onClick = [this] { N6Click(); };
    N21.onClick = [this] { N21Click(); };
    N16.onClick = [this] { N16Click(); };
    N9.onClick = [this] { N9Click(); };
    N15.onClick = [this] { N15Click(); };
    User1.onClick = [this] { User1Click(); };
    Cpu1.onClick = [this] { Cpu1Click(); };
    Mystring2.onClick = [this] { Mystring2Click(); };
    N36.onClick = [this] { N36Click(); };
    User2.onClick = [this] { User2Click(); };
    Cpu2.onClick = [this] { Cpu2Click(); };
    Mystring1.onClick = [this] { Mystring1Click(); };
    N13.onClick = [this] { N13Click(); };
    CpuUser1.onClick = [this] { CpuUser1Click(); };
    Cpu31.onClick = [this] { Cpu31Click(); };
    N38.onClick = [this] { N38Click(); };
    N40.onClick = [this] { N40Click(); };
    N12.onClick = [this] { N12Click(); };

    Timer1.setOnTimer([this] { Timer1Timer(); });
    Timer2.setOnTimer([this] { Timer2Timer(); });
    Timer3.setOnTimer([this] { Timer3Timer(); });
    Timer4.setOnTimer([this] { Timer4Timer(); });
    Timer5.setOnTimer([this] { Timer5Timer(); });
    Timer6.setOnTimer([this] { Timer6Timer(); });
    Timer7.setOnTimer([this] { Timer7Timer(); });
    Timer8.setOnTimer([this] { Timer8Timer(); });
    Timer9.setOnTimer([this] { Timer9Timer(); });
    // The two 1-millisecond watchers mostly find nothing to do; such ticks
    // are skipped so that the idle program does not wake a thousand times a
    // second.
    Timer1.setIdleCheck([this] { return pollingWouldChangeNothing(); });
    // Timer5's idle check also has effects: it records the text length and zeroes the accounted
    // ticks. guardCatchUp then moves the scan position on by the ticks slept, less those already
    // taken into account.
    Timer5.setIdleCheck([this] { return guardWouldChangeNothing(); });
    Timer5.setCatchUp([this](std::int64_t ticks) { guardCatchUp(ticks); });

    // A window manager's close (there is no close box of our own to choose
    // Exit from) ends the program without writing the dialogue log.
    onCloseRequest = [this] { Close(); };

    // The sound cues open their files last, in order; one that cannot be
    // opened ends the start-up.
    for (MediaPlayer* player : players) {
        // Any std::exception from Open is rethrown as StartupError naming the file, which leaves
        // the constructor before FormCreate is handed to the dispatcher.
        try {
            player->Open(platform.audio, platform.clock);
        } catch (const std::exception& error) {
            throw StartupError("Cannot open sound file " + player->fileName() + ": " +
                               error.what());
        }
    }

    platform.dispatcher.run([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// The first scratch list starts out with the contents of the keywords file.
void TForm1::FormCreate() {
    RichEdit2.LoadFromFile(baseFiles::keywordsLowerDat);
}

// onClosed runs last, so the program is asked to quit only once every timer and player has
// stopped.
void TForm1::Close() {
    if (closed) return;
    closed = true;
    visible = false;
    // The program ends with this handler: no tick may run after it.
    for (Timer* timer : timers()) timer->setEnabled(false);
    for (MediaPlayer* player : players) player->Close();
    if (onClosed) onClosed();
}

std::vector<MenuItem*> TForm1::allMenuItems() {
    std::vector<MenuItem*> all;
    // A lambda cannot name itself, so walk receives itself as `self` to recurse. Each item is
    // pushed before its submenu: N1, N2, N23, N22, N17, N18, N19, N20, N3, N4, then N5 and its
    // items.
    auto walk = [&all](auto& self, const std::vector<MenuItem*>& items) -> void {
        for (MenuItem* item : items) {
            all.push_back(item);
            self(self, item->items);
        }
    };
    walk(walk, menuBar);
    return all;
}

std::array<Timer*, 9> TForm1::timers() {
    return {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8, &Timer9};
}

}  // namespace sob
