/*
 * Tests the path-and-interval editor opened by the main window's N38 command, with the program
 * settled and only the state polling (Timer1) running. Opening suspends the main window and its
 * polling while the editor's own Timer1 runs, and every way of closing restores both. While the
 * editor is open, the focus alternates between its two fields on a two-second tick, and the
 * interval field is clamped when it loses the focus. Edits clear the main form's N13 defaults
 * mark, and an edited exchange path takes effect at once; closing the editor removes leftover
 * temporary files from that path's folder.
 */
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "control/control_fixture.h"
#include "platform/temporary_files.h"
#include "support/leftover_files.h"

namespace sob::control_test {
namespace {

// Every test starts settled with Timer1 alone running, so no other main-window job touches the
// fields or the transcript.
class EditorTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        startAndSettle();
        onlyTimers({&form().Timer1});
    }
};

TEST_F(EditorTest, OpeningSuspendsTheMainWindowAndEveryWayOfClosingRestoresIt) {
    // All cases run one after another on the same program, so a closing path that fails to restore
    // something also breaks the cases after it.
    struct Case {
        const char* name;
        std::function<void(TForm2&)> close;
    };
    const std::vector<Case> cases = {
        {"Хорошо", [](TForm2& e) { e.Button1.click(); }},
        {"Отмена", [](TForm2& e) { e.Button2.click(); }},
        {"window manager", [](TForm2& e) { e.onCloseRequest(); }},
    };
    TForm1& f = form();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty input line lets a single poll disable SpeedButton1, which gives a known state
        // that the suspended polling must then keep.
        f.Edit1.setText("");
        t.advance(1);
        ASSERT_FALSE(f.SpeedButton1.enabled);

        t.user([&] { f.N38.choose(); });
        EXPECT_FALSE(f.Timer1.enabled());
        EXPECT_FALSE(f.enabled);
        EXPECT_TRUE(editor().visible);
        EXPECT_TRUE(editor().enabled);
        EXPECT_TRUE(editor().Timer1.enabled());
        // Centred on the desktop.
        EXPECT_EQ(editor().bounds.left, (t.screen.workArea.width - editor().bounds.width) / 2);
        EXPECT_EQ(editor().bounds.top, (t.screen.workArea.height - editor().bounds.height) / 2);

        // The polling is suspended: the buttons keep their states.
        f.Edit1.setText("x");
        t.advance(10);
        EXPECT_FALSE(f.SpeedButton1.enabled);

        t.user([&] { c.close(editor()); });
        EXPECT_TRUE(f.Timer1.enabled());
        EXPECT_TRUE(f.enabled);
        EXPECT_FALSE(editor().visible);
        EXPECT_FALSE(editor().Timer1.enabled());
        // One tick after closing, the polling is back and reacts to the "x" typed while it was
        // off.
        t.advance(1);
        EXPECT_TRUE(f.SpeedButton1.enabled);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(EditorTest, TheFocusMovesBetweenTheTwoFieldsEveryTwoSecondsWhileOpen) {
    TForm1& f = form();
    f.N38.choose();
    int pathField = 0;
    int intervalField = 0;
    for (int tick = 1; tick <= 80; ++tick) {
        // At 1999 ms there is no new request and at 1 ms more there is exactly one, so each
        // request falls on a 2000 ms boundary counted from opening.
        t.advance(1999);
        ASSERT_EQ(editor().focusRequestCount, static_cast<std::uint64_t>(tick - 1));
        t.advance(1);
        ASSERT_EQ(editor().focusRequestCount, static_cast<std::uint64_t>(tick));
        if (editor().focusRequest == &editor().Edit1) ++pathField;
        if (editor().focusRequest == &editor().SpinEdit1) ++intervalField;
    }
    // Only the total and a floor of 20 per field are checked, not the order of the targets.
    EXPECT_EQ(pathField + intervalField, 80);
    EXPECT_GE(pathField, 20);
    EXPECT_GE(intervalField, 20);

    // After "Отмена" the editor's timer is off, so ten seconds later the count is still 80.
    editor().Button2.click();
    t.advance(10'000);
    EXPECT_EQ(editor().focusRequestCount, 80u);
}

TEST_F(EditorTest, TheIntervalFieldIsCorrectedWhenItLosesTheFocus) {
    struct Case {
        const char* typed;
        std::string after;
        int value;
    };
    // Text below 1 becomes "1" and text above 60000 becomes "60000". Empty or non-numeric text is
    // left as typed but reads as value 1; for example, "-3" turns into "1" and "abc" stays "abc"
    // with value 1.
    const std::vector<Case> cases = {
        {"500", "500", 500},       {"0", "1", 1}, {"-3", "1", 1},
        {"90000", "60000", 60000}, {"", "", 1},   {"abc", "abc", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        editor().SpinEdit1.setText(c.typed);
        // Called directly, this stands for the focus leaving the field.
        editor().SpinEdit1Exit();
        EXPECT_EQ(editor().SpinEdit1.text(), c.after);
        EXPECT_EQ(editor().SpinEdit1.value(), c.value);
    }
}

TEST_F(EditorTest, EditsRemoveTheDefaultsMarkButTheRestoreCommandKeepsIt) {
    TForm1& f = form();
    TForm2& e = editor();
    // These are the built-in defaults: this path and an interval of 1000, with N13 checked to mark
    // that they are in force.
    EXPECT_EQ(e.Edit1.text(), "D:\\Txt.Dat");
    EXPECT_EQ(e.SpinEdit1.value(), 1000);
    ASSERT_TRUE(f.N13.checked);

    e.Edit1.setText("/tmp/other.dat");
    EXPECT_FALSE(f.N13.checked);

    f.N13.checked = true;  // as the restore command leaves it
    // restoreDefaults rewrites the fields, which raises their change events, yet the mark stays
    // checked afterwards.
    e.restoreDefaults();
    EXPECT_EQ(e.Edit1.text(), "D:\\Txt.Dat");
    EXPECT_TRUE(f.N13.checked);

    e.SpinEdit1.setValue(2000);
    EXPECT_FALSE(f.N13.checked);
    f.N13.checked = true;
    e.restoreDefaults();
    EXPECT_EQ(e.SpinEdit1.value(), 1000);
    EXPECT_TRUE(f.N13.checked);

    // A correction made on leaving the field is a change like any other.
    e.SpinEdit1.setText("0");
    f.N13.checked = true;
    e.SpinEdit1Exit();
    EXPECT_FALSE(f.N13.checked);
}

TEST_F(EditorTest, CancelKeepsTheEditedPathInForceAndTheDialogueGoesOnWhileOpen) {
    TForm1& f = form();
    dir.write("first.dat", w("Привет") + "\r\n");
    dir.write("second.dat", w("Как дела") + "\r\n");
    editor().Edit1.setText(dir.path() + "/first.dat");
    // Cpu31 starts the machine dialogue; 3001 ms later the program has read the first file's
    // phrase.
    f.Cpu31.choose();
    t.advance(3001);
    ASSERT_EQ(u(f.engine.RawPhrase), "Привет");

    f.N38.choose();
    editor().Edit1.setText(dir.path() + "/second.dat");
    t.advance(1000);  // the machine dialogue ticks on under the open editor
    EXPECT_EQ(u(f.engine.RawPhrase), "Как дела");
    editor().Button2.click();
    // "Отмена" does not bring back the earlier path; the one typed while the editor was open stays
    // in force.
    EXPECT_EQ(editor().Edit1.text(), dir.path() + "/second.dat");
    t.advance(1000);
    // The reply is written back into the exchange file as one CRLF-terminated line.
    EXPECT_EQ(dir.read("second.dat"), f.engine.Answer + "\r\n");
    EXPECT_TRUE(errors().empty());
}

// The exchange file's folder is known for sure once the user has set its
// path and closed the editor: then that folder is cleared of the temporary
// files of writes that never ended, as the start-up clears the default one.
// Nothing is removed while the path is still being typed.
TEST_F(EditorTest, ClosingTheEditorClearsTheExchangeFolderOfLeftovers) {
    const std::int64_t now = t.clock.wallMs();
    // There are three leftovers: one of an ended process in the exchange folder, one whose owner
    // (the parent process) is still running, and one of an ended process in another folder. Only
    // the first may be removed.
    const std::string ended =
        "exchange/" + temporaryFileName("Talk.Dat", testing::endedProcessId(), 1);
    const std::string running = "exchange/" + temporaryFileName("Talk.Dat", ::getppid(), 2);
    const std::string elsewhere =
        "other/" + temporaryFileName("Talk.Dat", testing::endedProcessId(), 3);
    for (const std::string& path : {ended, running, elsewhere})
        testing::makeAgedFile(dir.path() + "/" + path, now);

    t.user([&] { form().N38.choose(); });
    // The path is typed with a backslash and a capital letter, while the folder on disk is
    // "exchange", and it still resolves to that folder.
    editor().Edit1.setText("Exchange\\Talk.Dat");
    // Two seconds pass with the editor open and the path set; the leftover must survive them.
    t.advance(2000);
    EXPECT_TRUE(dir.exists(ended));
    t.user([&] { editor().Button2.click(); });

    EXPECT_FALSE(dir.exists(ended));
    EXPECT_TRUE(dir.exists(running));
    EXPECT_TRUE(dir.exists(elsewhere));
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace sob::control_test
