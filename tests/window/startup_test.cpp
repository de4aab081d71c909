/*
 * Checks what the program looks like and does when it starts, on a virtual platform in a temporary
 * working folder. Each case builds a Program, usually through start(), which also shows the main
 * window, then reads the window's public fields or the recorded effects on the platform's
 * scheduler, audio, error box and files. The cases cover the window and its controls, the menu
 * tree, the timers, the word lists, the sound players and the keyword file. They also cover
 * closing, suspending for secondary windows and removing leftover temporary files. Failure cases
 * change the folder or the audio failures before the Program is built.
 */
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/temporary_files.h"
#include "platform/test_folder.h"
#include "support/leftover_files.h"
#include "window/window_fixture.h"

namespace sob::window_test {
namespace {

using StartupTest = WindowTest;
using sob::testing::endedProcessId;
using sob::testing::kMinuteMs;
using sob::testing::makeAgedFile;

TEST_F(StartupTest, WindowIsBuiltFromItsDefinitionAndShownCentred) {
    // Only the construction half of start() runs here, so the hidden state and the tick count can
    // be checked before show().
    program = std::make_unique<Program>(t.platform);
    TForm1& f = form();
    EXPECT_EQ(u(f.caption), "Разработчик: Тельдор Мардун. v2.105");
    EXPECT_EQ(f.clientWidth(), 587);
    EXPECT_EQ(f.clientHeight(), 361);
    EXPECT_EQ(f.color, colors::silver);
    EXPECT_EQ(f.font, Font{});
    EXPECT_FALSE(f.visible);
    // No tick is handled before the window is shown.
    EXPECT_EQ(t.scheduler.ticksRun(), 0u);

    program->show();
    EXPECT_TRUE(f.visible);
    // Centring uses the outer bounds on a 1024 by 768 screen, not the 587 by 361 client area; for
    // example, a frame 600 wide would get left (1024 - 600) / 2 = 212.
    EXPECT_EQ(f.bounds.left, (1024 - f.bounds.width) / 2);
    EXPECT_EQ(f.bounds.top, (768 - f.bounds.height) / 2);

    // The secondary windows exist, hidden, and the windows are wired to each
    // other from the start: the main window to the program's own secondary
    // windows, and each of them to the main window.
    struct Secondary {
        const char* name;
        const Form& window;
        const Form& seenFromMain;
        const TForm1& mainSeen;
    };
    // Each entry pairs a window the program owns with the reference the main window keeps to it,
    // and with that window's own reference back to the main window.
    for (const Secondary& s :
         {Secondary{"editor", program->Form2, f.Form2, program->Form2.Form1},
          Secondary{"about", program->Form3, f.Form3, program->Form3.Form1},
          Secondary{"keyboard", program->Form4, f.Form4, program->Form4.Form1}}) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(s.window.visible);
        // Comparing addresses proves the main window refers to the very window the program holds,
        // not an equal one.
        EXPECT_EQ(&s.seenFromMain, &s.window);
        EXPECT_EQ(&s.mainSeen, &f);
    }
}

TEST_F(StartupTest, VisibleElementsHaveTheirPlacesAndStartStates) {
    start();
    TForm1& f = form();
    struct Case {
        const Control* element;
        Bounds bounds;
        bool enabled;
        CursorShape cursor;
        const char* hint;
    };
    // Talk sits at left -200 with width 186, so its right edge is at -14 and it lies wholly
    // outside the client area; it is reached as the default button, not by a visible click.
    const std::vector<Case> cases = {
        {&f.TabControl1, {0, 0, 588, 313}, true, CursorShape::Default, ""},
        {&f.RichEdit1, {3, 6, 581, 303}, true, CursorShape::No, "Поле для отображения диалога"},
        {&f.TabControl2, {0, 312, 585, 30}, true, CursorShape::No, ""},
        {&f.Edit1,
         {3, 5, 422, 21},
         true,
         CursorShape::Default,
         "Поле для ввода фразы пользователя"},
        {&f.SpeedButton2,
         {426, 5, 27, 22},
         false,
         CursorShape::Hand,
         "Отмена (Альтернатива клавиша: <Ctrl + Z>)"},
        {&f.SpeedButton3,
         {453, 5, 43, 22},
         false,
         CursorShape::Hand,
         "Раскладка (Альтернатива клавиша: <Ctrl + S>)"},
        {&f.SpeedButton1,
         {496, 5, 86, 22},
         false,
         CursorShape::Hand,
         "Кнопка отправки текста (Альтернативная клавиша: <ENTER>)"},
        {&f.StatusBar1, {0, 342, 587, 19}, true, CursorShape::Help, "Индикатор"},
        {&f.Talk, {-200, 107, 186, 17}, true, CursorShape::Default, ""},
    };
    for (const Case& c : cases) {
        // The element's name labels any failure, so one table row can be traced without its index.
        SCOPED_TRACE(c.element->name());
        EXPECT_EQ(c.element->bounds, c.bounds);
        EXPECT_EQ(c.element->enabled, c.enabled);
        EXPECT_EQ(c.element->cursor, c.cursor);
        EXPECT_EQ(u(c.element->hint), c.hint);
    }

    EXPECT_TRUE(f.RichEdit1.readOnly);
    EXPECT_TRUE(f.RichEdit1.centred);
    EXPECT_EQ(f.RichEdit1.color, colors::silver);
    EXPECT_EQ(f.RichEdit1.lineCount(), 0);

    EXPECT_EQ(f.Edit1.text(), "");
    EXPECT_EQ(f.Edit1.maxLength, 255);
    EXPECT_FALSE(f.Edit1.readOnly);
    EXPECT_EQ(f.Edit1.color, colors::silver);
    EXPECT_EQ(f.Edit1.font, (Font{"MS Sans Serif", 8, FontStyle::Regular, colors::black}));

    EXPECT_EQ(f.SpeedButton2.caption, "<");
    EXPECT_EQ(f.SpeedButton3.caption, "E/R");
    EXPECT_EQ(u(f.SpeedButton1.caption), "Сказать");
    EXPECT_EQ(f.SpeedButton2.font.color, colors::black);
    EXPECT_EQ(f.SpeedButton3.font.color, colors::windowText);
    EXPECT_EQ(f.SpeedButton1.font.color, colors::windowText);
    for (const Button* button : {&f.SpeedButton1, &f.SpeedButton2, &f.SpeedButton3})
        EXPECT_TRUE(button->flat);

    EXPECT_EQ(u(f.Talk.caption), "<ENTER> (Для кнопки сказать)");
    EXPECT_TRUE(f.Talk.isDefault);

    // The three panel widths add up to 502, so the bar is wider than its panels; only the third
    // panel has text at start.
    ASSERT_EQ(f.StatusBar1.panels.size(), 3u);
    EXPECT_EQ(f.StatusBar1.panels[0].width, 130);
    EXPECT_EQ(f.StatusBar1.panels[1].width, 322);
    EXPECT_EQ(f.StatusBar1.panels[2].width, 50);
    EXPECT_EQ(f.StatusBar1.panels[0].text, "");
    EXPECT_EQ(f.StatusBar1.panels[1].text, "");
    EXPECT_EQ(u(f.StatusBar1.panels[2].text), "Режим Cpu\\User");

    // Of the two font dialogs only FontDialog3 is limited to size 8.
    EXPECT_TRUE(f.FontDialog3.onlySize8);
    EXPECT_FALSE(f.FontDialog1.onlySize8);
    EXPECT_EQ(f.ColorDialog2.Color, colors::black);
}

TEST_F(StartupTest, MenuHasItsCaptionsStatesShortcutsAndHandlers) {
    start();
    TForm1& f = form();
    struct Item {
        const char* name;
        const char* caption;
        bool checked;
        const char* shortcut;
        bool hasHandler;
    };
    // Depth first, in menu order.
    const std::vector<Item> expected = {
        {"N1", "&Система", false, "", false},
        {"N2", "&Новый диалог", false, "", true},
        {"N23", "-", false, "", false},
        {"N22", "&Вызвать виртуальную клавиатуру", false, "", true},
        {"N17", "&Подробнее о базе:", false, "", false},
        {"N18", "&Входящие выражения:", false, "", false},
        {"N19", "&Исходящие выражения:", false, "", false},
        {"N20", "&Итого:", false, "", false},
        {"N3", "-", false, "", false},
        {"N4", "В&ыход", false, "", true},
        {"N5", "&Настройки", false, "", false},
        {"N6", "&Цвет основного фона ", false, "", true},
        {"N21", "Ц&вет фона поля вывода реплик", false, "", true},
        {"N16", "Цв&ет фона поля ввода реплик", false, "", true},
        {"N9", "Цве&т шрифтов кнопок на панели", false, "", true},
        {"N15", "-", false, "Ctrl+Z", true},
        {"N7", "Цвет &реплик", false, "", false},
        {"User1", "&User", false, "", true},
        {"Cpu1", "&Cpu", false, "", true},
        {"Mystring2", "&My string", false, "", true},
        {"N36", "-", false, "Ctrl+S", true},
        {"N10", "&Параметры шрифта", false, "", false},
        {"User2", "&User", false, "", true},
        {"Cpu2", "&Cpu", false, "", true},
        {"Mystring1", "&My string", false, "", true},
        {"N8", "-", false, "", false},
        {"N13", "Вернуть первоначальные настройки", true, "", true},
        {"N14", "-", false, "", false},
        {"N37", "&Режим", false, "", false},
        {"CpuUser1", "&Cpu\\User", true, "", true},
        {"Cpu31", "C&pu\\Cpu", false, "", true},
        {"N38", "Ре&дактор", false, "", true},
        {"N39", "-", false, "", false},
        {"N40", "&Full Screen", false, "", true},
        {"N11", "С&правка", false, "", false},
        {"N12", "&О программе...", false, "", true},
    };
    // allMenuItems flattens the whole tree depth first, so the order of the expected table must
    // match it entry for entry, 36 entries in all.
    const std::vector<MenuItem*> items = f.allMenuItems();
    // N15 and N36 have the caption "-" but carry the Ctrl+Z and Ctrl+S shortcuts and handlers, so
    // shortcut and handler are checked on every entry, separator-looking or not.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[i]->name(), expected[i].name);
        EXPECT_EQ(u(items[i]->caption), expected[i].caption);
        EXPECT_EQ(items[i]->checked, expected[i].checked);
        EXPECT_EQ(items[i]->shortcut, expected[i].shortcut);
        EXPECT_EQ(static_cast<bool>(items[i]->onClick), expected[i].hasHandler);
        EXPECT_TRUE(items[i]->enabled);
    }

    // The submenus.
    auto names = [](const MenuItem& parent) {
        std::vector<std::string> out;
        for (const MenuItem* item : parent.items) out.push_back(item->name());
        return out;
    };
    // The flat walk cannot show nesting, so the top-level bar and each submenu's direct children
    // are checked on their own.
    ASSERT_EQ(f.menuBar.size(), 3u);
    EXPECT_EQ(f.menuBar[0], &f.N1);
    EXPECT_EQ(f.menuBar[1], &f.N5);
    EXPECT_EQ(f.menuBar[2], &f.N11);
    EXPECT_EQ(names(f.N1), (std::vector<std::string>{"N2", "N23", "N22", "N17", "N3", "N4"}));
    EXPECT_EQ(names(f.N17), (std::vector<std::string>{"N18", "N19", "N20"}));
    EXPECT_EQ(names(f.N5),
              (std::vector<std::string>{"N6", "N21", "N16", "N9", "N15", "N7", "N36", "N10", "N8",
                                        "N13", "N14", "N37", "N38", "N39", "N40"}));
    EXPECT_EQ(names(f.N7), (std::vector<std::string>{"User1", "Cpu1", "Mystring2"}));
    EXPECT_EQ(names(f.N10), (std::vector<std::string>{"User2", "Cpu2", "Mystring1"}));
    EXPECT_EQ(names(f.N37), (std::vector<std::string>{"CpuUser1", "Cpu31"}));
    EXPECT_EQ(names(f.N11), (std::vector<std::string>{"N12"}));
}

TEST_F(StartupTest, TimersHaveTheirIntervalsAndStartStates) {
    start();
    struct Case {
        int interval;
        bool enabled;
    };
    // Timer1 is the state polling and Timer5 the input guard, as the other cases of this suite use
    // them; Timer6, 3000 ms and off, is the exchange poll that Cpu\Cpu mode turns on.
    const Case expected[9] = {{1, true},     {1000, true}, {1, true},    {1, false},   {1, true},
                              {3000, false}, {1, true},    {1000, true}, {1000, false}};
    const auto timers = form().timers();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(timers[i]->name());
        // The timers come back in name order, so index i holds Timer(i+1).
        EXPECT_EQ(timers[i]->name(), "Timer" + std::to_string(i + 1));
        EXPECT_EQ(timers[i]->interval(), expected[i].interval);
        EXPECT_EQ(timers[i]->enabled(), expected[i].enabled);
    }
}

TEST_F(StartupTest, WordListsHaveAnEmptyFirstEntryAndTheirWords) {
    start();
    const PhraseList& abusive = form().Memo1;
    const PhraseList& topics = form().Memo4;
    ASSERT_EQ(abusive.Count(), 83);
    // The topics list has 80 entries: index 0 is empty and the 79 words sit at 1 to 79.
    ASSERT_EQ(topics.Count(), 83 - 3);  // 79 words
    EXPECT_EQ(abusive.Strings(0), "");
    EXPECT_EQ(topics.Strings(0), "");
    // Leading and trailing spaces belong to the entries and are compared exactly.
    EXPECT_EQ(u(abusive.Strings(1)), " ЛОХ");
    EXPECT_EQ(u(abusive.Strings(7)), "БЛЯ ");
    EXPECT_EQ(u(abusive.Strings(66)), "УЁБИЩ");
    EXPECT_EQ(u(abusive.Strings(82)), "Я СОТРУ");
    EXPECT_EQ(u(topics.Strings(1)), " ИМЯ");
    EXPECT_EQ(u(topics.Strings(51)), "ПОЙДЁМ");
    EXPECT_EQ(u(topics.Strings(79)), "ШЕРСТ");
    // No other entry is empty: an empty word would match every phrase.
    for (int i = 1; i < abusive.Count(); ++i) EXPECT_NE(abusive.Strings(i), "") << i;
    for (int i = 1; i < topics.Count(); ++i) EXPECT_NE(topics.Strings(i), "") << i;
}

TEST_F(StartupTest, SoundPlayersOpenTheirFilesInOrder) {
    start();
    // The players open their files in this fixed order during construction, before the window is
    // shown.
    EXPECT_EQ(t.audio.opened,
              (std::vector<std::string>{"Sound\\KeyBoard.wav", "Sound\\Button3.wav",
                                        "Sound\\Button2.wav", "Sound\\Button1.wav",
                                        "Sound\\CpuSound.wav", "Sound\\Close.wav"}));
    for (const MediaPlayer* player : form().players) EXPECT_TRUE(player->isOpen());
    EXPECT_EQ(form().players[0], &form().MediaPlayer1);
    EXPECT_EQ(form().players[5], &form().MediaPlayer6);
}

TEST_F(StartupTest, SoundFileThatCannotBeOpenedEndsTheStartUp) {
    // The injected failure hits the fifth file in the opening order.
    t.audio.failures["Sound\\CpuSound.wav"] = "The file does not exist";
    try {
        // The failure surfaces as a StartupError thrown from the constructor, so no half-built
        // Program is left to show.
        Program failed(t.platform);
        FAIL() << "the start-up went on";
    } catch (const StartupError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Sound\\CpuSound.wav"), std::string::npos) << message;
        EXPECT_NE(message.find("The file does not exist"), std::string::npos) << message;
    }
    // Opened in order up to the failing one; nothing after it.
    EXPECT_EQ(t.audio.opened.size(), 5u);
    // The sixth file is never opened.
    EXPECT_EQ(t.audio.opened.back(), "Sound\\CpuSound.wav");
    // The half-built window leaves no timer behind in the scheduler.
    EXPECT_FALSE(t.scheduler.nextDue().has_value());
    // Not an error of a handler: no error box.
    EXPECT_TRUE(t.errorBox.texts.empty());
}

TEST_F(StartupTest, CreationLoadsTheKeywordFileIntoTheScratchList) {
    start();
    // The fixture wrote four lines to the keyword file, and index 1 is the first keyword line
    // after the header line.
    ASSERT_EQ(form().RichEdit2.Count(), 4);
    EXPECT_EQ(u(form().RichEdit2.Strings(1)), "ПРИВЕТ^Здравствуй!;Привет.;");
    EXPECT_TRUE(t.errorBox.texts.empty());
}

TEST_F(StartupTest, MissingKeywordFileAtCreationIsReportedAndStartUpGoesOn) {
    // The file is removed before start(), so the failure happens during construction.
    std::filesystem::remove(dir.path() + "/Base/Words.Dat");
    start();
    ASSERT_EQ(t.errorBox.texts.size(), 1u);
    // The message names the file as Base\Words.dat, which is not how the fixture spells it on
    // disk.
    EXPECT_EQ(t.errorBox.texts[0], "Cannot open file Base\\Words.dat.");
    EXPECT_TRUE(form().visible);
    EXPECT_FALSE(program->Form4.visible);
    // The steps after the keyword load still run: all six sound files are opened and the keyboard
    // window stays hidden.
    EXPECT_EQ(t.audio.opened.size(), 6u);
}

// A keyword file whose rich-text document an extra "}" closes early is
// reported by name and damage, is left byte for byte, and start-up goes on.
TEST_F(StartupTest, DamagedKeywordFileAtCreationIsReportedAndLeftAsItIs) {
    // The first "}" after "\par " is byte 36 and closes the document. "KEY^reply;", "\par", CR LF,
    // "}" and CR LF follow, for a total of 55 bytes.
    const std::string damaged = "{\\rtf1\\ansi\\ansicpg1251 Header\\par }KEY^reply;\\par\r\n}\r\n";
    dir.write("Base/Words.Dat", damaged);
    start();
    ASSERT_EQ(t.errorBox.texts.size(), 1u);
    EXPECT_EQ(t.errorBox.texts[0],
              "Base\\Words.dat: the file is damaged (the document ends at byte 36 of 55); it is "
              "left as it is.");
    EXPECT_TRUE(form().visible);
    // The damaged bytes are still on disk unchanged, with no rewrite or repair.
    EXPECT_EQ(dir.read("Base/Words.Dat"), damaged);
}

TEST_F(StartupTest, FirstTicksLeaveTheInputEmptyAndTheButtonsOff) {
    start();
    // The load enables Say; the polling's next tick sets it by the input.
    tick(2);
    TForm1& f = form();
    // With the input still empty after two ticks, Say, Undo, Layout and Talk are all off.
    EXPECT_FALSE(f.SpeedButton1.enabled);
    EXPECT_FALSE(f.SpeedButton2.enabled);
    EXPECT_FALSE(f.SpeedButton3.enabled);
    EXPECT_FALSE(f.Talk.enabled);
    EXPECT_FALSE(f.Edit1.readOnly);
    EXPECT_EQ(u(f.StatusBar1.panels[0].text), "Загрузка окончена");
    // The counts come from the fixture's three keyword lines: two main phrases and one branch.
    EXPECT_EQ(u(f.StatusBar1.panels[1].text),
              "Программе известно:   [главные фразы - 2   ветки - 1]");
    EXPECT_TRUE(f.CpuUser1.checked);
    EXPECT_FALSE(f.Cpu31.checked);
    // Timer3 is enabled at construction but is off by the second tick.
    EXPECT_FALSE(f.Timer3.enabled());
    EXPECT_EQ(f.RichEdit4.Count(), 0);
    // A further 1000 ms lets the 1000 ms timers run once, which fills the count into the menu
    // caption.
    t.advance(1000);
    EXPECT_EQ(u(f.N18.caption), "&Входящие выражения: [3]");
    EXPECT_TRUE(t.errorBox.texts.empty());
}

TEST_F(StartupTest, CloseEndsTheRunOnce) {
    start();
    int closedCalls = 0;
    form().onClosed = [&] { ++closedCalls; };
    form().Close();
    // The second Close must not call onClosed again or repeat the shutdown.
    form().Close();
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(form().closed);
    EXPECT_FALSE(form().visible);
    // Closing also closes every sound player.
    for (const MediaPlayer* player : form().players) EXPECT_FALSE(player->isOpen());
    // No tick runs after the close.
    const auto ticks = t.scheduler.ticksRun();
    t.advance(5000);
    EXPECT_EQ(t.scheduler.ticksRun(), ticks);
}

TEST_F(StartupTest, WindowManagerCloseWritesNoLog) {
    start();
    // The transcript holds a line, yet a close asked for by the window manager leaves the log
    // empty.
    form().RichEdit4.Add("USER:     x.");
    form().onCloseRequest();
    EXPECT_TRUE(form().closed);
    EXPECT_EQ(dir.read("Base/Log.Mardun"), "");
}

TEST_F(StartupTest, SecondaryWindowSuspendsThePollingUntilItCloses) {
    start();
    tick(2);
    TForm1& f = form();
    // Suspending disables the whole window and stops Timer1, so the polling does not follow the
    // input.
    f.suspendForSecondaryWindow();
    EXPECT_FALSE(f.enabled);
    EXPECT_FALSE(f.Timer1.enabled());
    f.Edit1.setText("a");
    // Five ticks with "a" typed leave Say off, because nothing polls while suspended.
    tick(5);
    EXPECT_FALSE(f.SpeedButton1.enabled);  // the buttons keep their states
    f.resumeFromSecondaryWindow();
    EXPECT_TRUE(f.enabled);
    EXPECT_TRUE(f.Timer1.enabled());
    // After resuming, one tick of the polling is enough to catch up with the typed text.
    tick(1);
    EXPECT_TRUE(f.SpeedButton1.enabled);
}

// A save cut short by a kill or a power loss leaves its temporary file
// behind. The next start removes those whose writer is gone, beside the
// phrase base and in the folder of the exchange file's default path, and
// leaves another running copy's alone.
TEST_F(StartupTest, StartUpRemovesTheTemporaryFilesOfWritesThatNeverEnded) {
    // File ages are measured against the virtual wall clock, not the real one.
    const std::int64_t now = t.clock.wallMs();
    const long ended = endedProcessId();
    // The parent process is alive while this runs, so its id serves as a running writer.
    const long running = ::getppid();
    // Names come from temporaryFileName with sequence 1, the form the start-up recognises.
    const auto ours = [](const std::string& target, long pid) {
        return temporaryFileName(target, pid, 1);
    };
    struct Case {
        std::string path;
        std::int64_t ageMs;
        bool removed;
    };
    // The expected results follow these rules. A file whose writer has ended is removed. A running
    // writer's file survives at 30 minutes but is removed at 61. A name not in the recognised form
    // stays even when its writer has ended. Files in the exchange folder are cleaned, and files in
    // the Sound folder are left alone.
    const Case cases[] = {
        {"Base/" + ours("Words.Dat", ended), 0, true},
        {"Base/" + ours("W2.Dat", ended), 0, true},
        {"Base/" + ours("Log.Mardun", running), 61 * kMinuteMs, true},
        {"Base/" + ours("Words.Dat", running), 0, false},
        {"Base/" + ours("W1.Dat", running), 30 * kMinuteMs, false},
        {"Base/Words.Dat.tmp-" + std::to_string(ended) + "-1", 0, false},
        {"d:/" + ours("Txt.Dat", ended), 0, true},  // "D:\Txt.Dat", the default exchange path
        {"d:/" + ours("Txt.Dat", running), 0, false},
        {"Sound/" + ours("Close.wav", ended), 0, false},  // the program writes nothing there
    };
    // Each file is created with its age set back from now by the given milliseconds.
    for (const Case& c : cases) makeAgedFile(dir.path() + "/" + c.path, now, c.ageMs);

    start();
    for (const Case& c : cases)
        EXPECT_EQ(dir.exists(c.path), !c.removed) << c.path << ", " << c.ageMs;
    EXPECT_TRUE(t.errorBox.texts.empty());
    // The cleanup happens without disturbing the keyword load that follows it.
    EXPECT_EQ(form().RichEdit2.Count(), 4);
}

TEST_F(StartupTest, ATemporaryFileThatCannotBeRemovedDoesNotStopTheStartUp) {
    const std::string leftover = "Base/" + temporaryFileName("Words.Dat", endedProcessId(), 1);
    makeAgedFile(dir.path() + "/" + leftover, t.clock.wallMs());
    const auto base = std::filesystem::path(dir.path()) / "Base";
    // Without write permission on Base, the leftover file in it cannot be removed.
    std::filesystem::permissions(
        base, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        // Dropping the file capabilities keeps a privileged runner from ignoring the permissions;
        // faccessat with AT_EACCESS checks with the effective ids.
        test::WithoutFileCapabilities asUser;
        if (::faccessat(AT_FDCWD, base.c_str(), W_OK, AT_EACCESS) == 0)
            GTEST_SKIP() << "permissions are not enforced here";
        start();
    }
    // Permissions are restored before the checks so the folder can be read and written again.
    std::filesystem::permissions(base, std::filesystem::perms::owner_all);
    EXPECT_TRUE(dir.exists(leftover));
    EXPECT_TRUE(t.errorBox.texts.empty());
    EXPECT_EQ(form().RichEdit2.Count(), 4);
    EXPECT_TRUE(form().visible);
}

}  // namespace
}  // namespace sob::window_test
