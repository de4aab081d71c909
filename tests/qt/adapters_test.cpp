/*
 * Tests the Qt adapters behind the platform interfaces on real Qt widgets: the error box, the
 * colour and font pickers, WAV loading, and the driver that runs the scheduler from the Qt event
 * loop. Dialogs are handled through setOpenedHook, which gets the opened widget so the test can
 * inspect it and then close it by clicking, accept or reject. Timer tests pair a VirtualClock with
 * QApplication::processEvents or QTest::qWaitFor. The test thus sets the due times, while the
 * driver's wake-ups still come from the event loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include "forms/window/main_form.h"
#include "forms/window/program.h"
#include "platform/clock.h"
#include "platform/dispatcher.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/screen.h"
#include "qt/font_chooser.h"
#include "qt/front_end.h"
#include "qt/qt_audio_output.h"
#include "qt/qt_error_box.h"
#include "qt/qt_pickers.h"
#include "qt/scheduler_driver.h"
#include "qt/translations.h"
#include "support/test_platform.h"

namespace sob::qt_test {
namespace {

using sob::testing::TempWorkDir;
using sob::testing::w;

// ---- the common error box ----

TEST(QtErrorBoxTest, ShowsOneBoxAtATimeWithTheTitleAndTheFullStop) {
    qt::QtErrorBox errorBox(QString::fromUtf8("Собеседник"));
    Dispatcher dispatcher(errorBox);
    std::vector<QString> texts;
    // The hook runs while the box is open. The failure dispatched inside it adds no text and
    // leaves errorsShown at 1, so no second box opens over the first.
    errorBox.setOpenedHook([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Собеседник"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        texts.push_back(box->text());
        // A timer tick failing while the box is open shows nothing more.
        dispatcher.run([] { throw cannotOpenFile("Base\\X.Dat"); });
        box->button(QMessageBox::Ok)->click();
    });

    dispatcher.run([] { throw cannotOpenFile(w("Base\\Слова.Dat")); });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QString::fromUtf8("Cannot open file Base\\Слова.Dat."));
    EXPECT_EQ(dispatcher.errorsShown(), 1);

    // Once closed, the next failure opens a box again.
    dispatcher.run([] { throw ProgramError("Done!"); });
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Done!");
}

// ---- the pickers ----

TEST(QtPickersTest, ColourPickerOpensOnTheColourAndReturnsTheChoice) {
    // pickColor edits its argument in place and returns true only on accept.
    qt::QtPickers pickers;
    pickers.setOpenedHook([](QWidget* widget) {
        auto* dialog = qobject_cast<QColorDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));
        dialog->setCurrentColor(QColor(200, 100, 50));
        dialog->accept();
    });
    Color color = Color::rgb(10, 20, 30);
    EXPECT_TRUE(pickers.pickColor(color));
    EXPECT_EQ(color, Color::rgb(200, 100, 50));

    // On reject it returns false and the colour keeps the earlier choice.
    pickers.setOpenedHook([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    EXPECT_FALSE(pickers.pickColor(color));
    EXPECT_EQ(color, Color::rgb(200, 100, 50));
}

// Qt's own dialogs speak Russian in this Russian program, whatever the
// session's language: the colour picker and the font chooser's buttons.
TEST(QtPickersTest, PickersSpeakRussian) {
    // The translation must be installed before any dialog is built, so that its buttons take
    // Russian texts. The checks look for the Russian Cancel label and the absence of the English
    // one, with '&' mnemonic marks stripped.
    ASSERT_TRUE(qt::installRussianTranslation()) << "Qt's Russian translation is not installed";
    qt::QtPickers pickers;
    std::vector<QString> texts;
    const auto collect = [&texts](QWidget* widget) {
        for (const QAbstractButton* button : widget->findChildren<QAbstractButton*>())
            texts.push_back(button->text().remove('&'));
        static_cast<QDialog*>(widget)->reject();
    };
    pickers.setOpenedHook(collect);
    Color color = Color::rgb(10, 20, 30);
    pickers.pickColor(color);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8("Отмена")), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), QString("Cancel")), texts.end());

    texts.clear();
    Font font;
    pickers.pickFont(font, false);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8("Отмена")), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), QString("Cancel")), texts.end());
}

// A trailing bracketed foundry is cut off, so "Nimbus Sans [urw]" becomes "Nimbus Sans". Names
// equal apart from letter case keep only the first, so "nimbus sans" is dropped. An inner bracket,
// as in "Noto [x] Mono", stays, and "Odd ]", having no opening bracket, is left whole. Order of
// first appearance is kept.
TEST(QtPickersTest, FontFamiliesAreListedOnceWithoutTheirFoundries) {
    const QStringList families = {"DejaVu Sans",
                                  "Nimbus Sans [UKWN]",
                                  "Nimbus Sans [urw]",
                                  "Noto [x] Mono [foo]",
                                  "nimbus sans",
                                  "Arial [Monotype]",
                                  "Odd ]"};
    EXPECT_EQ(qt::distinctFamilies(families),
              (QStringList{"DejaVu Sans", "Nimbus Sans", "Noto [x] Mono", "Arial", "Odd ]"}));
}

// The hook checks that the chooser opens with the held family selected, style row 0 and size 12,
// then picks row 3 and size 14. Row 3 gives Bold|Italic. The colour comes back unchanged because
// the chooser offers none.
TEST(QtPickersTest, FontPickerOffersNameStyleAndSizeOnly) {
    qt::QtPickers pickers;
    QStringList styles;
    pickers.setOpenedHook([&](QWidget* widget) {
        auto* dialog = qobject_cast<qt::FontChooser*>(widget);
        ASSERT_NE(dialog, nullptr);
        // It opens on the font it holds, even one this desktop lacks.
        ASSERT_NE(dialog->familyList()->currentItem(), nullptr);
        EXPECT_EQ(dialog->familyList()->currentItem()->text(), "MS Sans Serif");
        EXPECT_EQ(dialog->styleList()->currentRow(), 0);
        EXPECT_EQ(dialog->sizeEdit()->text(), "12");
        for (int i = 0; i < dialog->styleList()->count(); ++i)
            styles << dialog->styleList()->item(i)->text();
        dialog->styleList()->setCurrentRow(3);
        dialog->sizeList()->setCurrentItem(
            dialog->sizeList()->findItems("14", Qt::MatchExactly).front());
        dialog->accept();
    });
    Font font{"MS Sans Serif", 12, FontStyle::Regular, Color::rgb(1, 2, 3)};
    ASSERT_TRUE(pickers.pickFont(font, false));
    EXPECT_EQ(styles, (QStringList{QString::fromUtf8("Обычный"), QString::fromUtf8("Курсив"),
                                   QString::fromUtf8("Полужирный"),
                                   QString::fromUtf8("Полужирный курсив")}));
    EXPECT_EQ(font.name, "MS Sans Serif");
    EXPECT_EQ(font.style, FontStyle::Bold | FontStyle::Italic);
    EXPECT_EQ(font.size, 14);
    EXPECT_EQ(font.color, Color::rgb(1, 2, 3));  // no colour choice

    // A rejected chooser returns false and leaves the font as it was.
    pickers.setOpenedHook([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    EXPECT_FALSE(pickers.pickFont(font, false));
    EXPECT_EQ(font.size, 14);
}

// With true as the second argument, the size list holds only 8 and the size edit is read-only. The
// style can still change: row 2 gives Bold.
TEST(QtPickersTest, InputLineFontPickerOffersOnlySize8) {
    qt::QtPickers pickers;
    QStringList sizes;
    bool sizeEditable = true;
    pickers.setOpenedHook([&](QWidget* widget) {
        auto* dialog = static_cast<qt::FontChooser*>(widget);
        for (int i = 0; i < dialog->sizeList()->count(); ++i)
            sizes << dialog->sizeList()->item(i)->text();
        sizeEditable = !dialog->sizeEdit()->isReadOnly();
        dialog->styleList()->setCurrentRow(2);
        dialog->accept();
    });
    Font font{"MS Sans Serif", 8, FontStyle::Regular, colors::black};
    ASSERT_TRUE(pickers.pickFont(font, true));
    EXPECT_EQ(sizes, QStringList{"8"});
    EXPECT_FALSE(sizeEditable);
    EXPECT_EQ(font.size, 8);
    EXPECT_EQ(font.style, FontStyle::Bold);
}

// ---- sound ----

// A PCM WAV of `frames` silent 16-bit mono frames at `rate`.
std::string wavBytes(std::uint32_t frames, std::uint32_t rate) {
    // WAV header fields are little-endian, so the lambdas emit the low byte first.
    auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto le16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    // 16-bit mono takes 2 bytes a frame. 36 + data is the RIFF size: the 36 header bytes after the
    // size field plus the samples. The format chunk gives PCM (1), 1 channel, the rate, a byte
    // rate of rate * 2, block align 2 and 16 bits. For example, 2205 frames give 4410 data bytes.
    const std::uint32_t data = frames * 2;
    return "RIFF" + le32(36 + data) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
           le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data) + std::string(data, '\0');
}

// The file is written as sound/close.WAV but opened as "Sound\\Close.wav", so the folder and file
// names match ignoring case and the backslash path is accepted. 2205 frames at 22050 Hz measure
// 100 ms.
TEST(QtAudioOutputTest, OpensWavFilesCaseInsensitivelyAndMeasuresThem) {
    TempWorkDir dir;
    dir.write("sound/close.WAV", wavBytes(2205, 22050));
    qt::QtAudioOutput audio(false);
    auto clip = audio.open("Sound\\Close.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->lengthMs(), 100);
    clip->start(0);  // silent machine: nothing happens, nothing fails
}

// Each bad file must throw ProgramError with a non-empty text: a missing file, plain text, and a
// file holding only "RIFF". For the missing file the text must also contain the library's "No such
// file".
TEST(QtAudioOutputTest, MissingOrNonWavFilesThrowTheLibrarysErrorText) {
    TempWorkDir dir;
    dir.write("Sound/Text.wav", "not a sound at all, just text\r\n");
    dir.write("Sound/Raw.wav", "RIFF");
    qt::QtAudioOutput audio(false);
    for (const char* name : {"Sound\\Missing.wav", "Sound\\Text.wav", "Sound\\Raw.wav"}) {
        SCOPED_TRACE(name);
        try {
            audio.open(name);
            ADD_FAILURE() << "no error";
        } catch (const ProgramError& error) {
            EXPECT_FALSE(std::string(error.what()).empty());
        }
    }
    try {
        audio.open("Sound\\Missing.wav");
    } catch (const ProgramError& error) {
        EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos)
            << error.what();
    }
}

// Every cue file is written except Close. Constructing Program must then throw StartupError whose
// text names Sound\\Close.wav and carries the library's error text.
TEST(QtAudioOutputTest, AMissingCueEndsTheStartUpNamingTheFileAndTheError) {
    TempWorkDir dir;
    for (const char* cue : {"KeyBoard", "Button3", "Button2", "Button1", "CpuSound"})
        dir.write(std::string("Sound/") + cue + ".wav", wavBytes(441, 44100));
    dir.write("Base/Words.Dat", "x\r\n");
    testing::TestPlatform t;
    qt::QtAudioOutput audio(false);
    // The real Qt audio output replaces the recording one, so the WAV files on disk are really
    // opened.
    Platform platform{t.clock, t.scheduler, t.dispatcher, t.random, audio, t.pickers, t.screen};
    try {
        Program program(platform);
        ADD_FAILURE() << "started without Sound\\Close.wav";
    } catch (const StartupError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("Sound\\Close.wav"), std::string::npos) << text;
        EXPECT_NE(text.find("No such file"), std::string::npos) << text;
    }
}

// ---- the scheduler driven by the event loop ----

// The program wakes on the 64-a-second ticks of the platform it was made
// for: a moment is seen at the first tick at or after it.
TEST(SchedulerDriverTest, SystemTicksFallSixtyFourTimesASecond) {
    // The expected ticks are multiples of 1000/64 = 15.625 ms rounded up: 16, 32, 47, 63 and so on
    // up to 1000. For example, 33 ms falls after 31.25 and is seen at 46.875, rounded to 47. A
    // whole second stays aligned, as the last row shows.
    struct Case {
        std::int64_t ms;
        std::int64_t tick;
    };
    const Case cases[] = {
        {0, 0},       {1, 16},
        {15, 16},     {16, 16},
        {17, 32},     {31, 32},
        {32, 32},     {33, 47},
        {47, 47},     {48, 63},
        {999, 1000},  {1000, 1000},
        {1001, 1016}, {1000000000001, 1000000000016},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qt::SchedulerDriver::systemTickAtOrAfter(c.ms), c.tick) << c.ms;
    // Every tick of a second is distinct and they are 15 or 16 ms apart.
    std::int64_t previous = 0;
    // Walks one second ms by ms. Steps between distinct ticks come out at 15 or 16, the 15.625 ms
    // spacing after rounding.
    for (std::int64_t ms = 1; ms <= 1000; ++ms) {
        const std::int64_t tick = qt::SchedulerDriver::systemTickAtOrAfter(ms);
        if (tick != previous) {
            EXPECT_TRUE(tick - previous == 15 || tick - previous == 16) << tick;
            previous = tick;
        }
    }
}

TEST(SchedulerDriverTest, RunsDueTicksFromTheEventLoopAndRearms) {
    VirtualClock clock;
    testing::RecordingErrorBox box;
    Dispatcher dispatcher(box);
    Scheduler scheduler(clock, dispatcher);
    int ticks = 0;
    Timer timer(scheduler, "T", 50, true);
    timer.setOnTimer([&] { ++ticks; });
    qt::SchedulerDriver driver(scheduler, clock);
    int batches = 0;
    driver.setAfterRun([&] { ++batches; });

    // Advancing the clock before start makes the timer due at once. The first processEvents runs
    // one tick and one after-run batch.
    clock.advanceBy(50);  // due now: the driver wakes at once
    driver.start();
    QApplication::processEvents();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(batches, 1);
    // A second pass runs nothing, as the next due time is 100 on the virtual clock.
    QApplication::processEvents();
    EXPECT_EQ(ticks, 1);  // the next period is 50 ms away on the virtual clock

    // A stopped timer leaves nothing armed; starting it again re-arms.
    timer.setEnabled(false);
    clock.advanceBy(100);
    QApplication::processEvents();
    EXPECT_EQ(ticks, 1);
    // Enabling with a 1 ms interval and advancing 1 ms makes the timer due again; qWaitFor spins
    // the event loop for up to 5 s until the driver runs it.
    timer.setInterval(1);
    timer.setEnabled(true);
    clock.advanceBy(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 2; }, 5000));

    // After stop nothing runs, even with the timer due.
    driver.stop();
    clock.advanceBy(10);
    QApplication::processEvents();
    EXPECT_EQ(ticks, 2);
}

TEST(SchedulerDriverTest, TicksGoOnUnderAnErrorBoxOpenedByATick) {
    VirtualClock clock;
    qt::QtErrorBox errorBox("t");
    Dispatcher dispatcher(errorBox);
    Scheduler scheduler(clock, dispatcher);
    testing::RecordingAudio audio;
    testing::ScriptedPickers pickers;
    RandomGenerator random;
    Screen screen;
    // A full Platform lets FrontEnd start the scheduler driver, and the real error box shows the
    // failure.
    Platform platform{clock, scheduler, dispatcher, random, audio, pickers, screen};
    qt::FrontEnd frontEnd(platform);

    // Fails once, without touching any timer before it fails.
    bool failed = false;
    Timer failing(scheduler, "failing", 1, true);
    // failed is set before the throw, so later ticks return early and only the first reaches the
    // box.
    failing.setOnTimer([&] {
        if (failed) return;
        failed = true;
        throw ProgramError("tick failed");
    });
    int counted = 0;
    Timer counting(scheduler, "counting", 1, true);
    counting.setOnTimer([&] { ++counted; });
    int countedUnderBox = 0;
    // The hook runs while the box is open. It advances the clock and waits for the counting timer
    // to tick, which shows that ticks still run under the box, then clicks Ok to close it.
    errorBox.setOpenedHook([&](QWidget* box) {
        const int before = counted;
        clock.advanceBy(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return counted > before; }, 5000));
        countedUnderBox = counted - before;
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    clock.advanceBy(1);
    frontEnd.start();
    // The final wait needs exactly one error shown and the box closed again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return dispatcher.errorsShown() == 1 && !dispatcher.errorBoxOpen(); }, 5000));
    EXPECT_GE(countedUnderBox, 1);
    frontEnd.stop();
}

}  // namespace
}  // namespace sob::qt_test
