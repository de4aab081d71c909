/*
 * Checks the form elements on their own: Edit's change event, SpinEdit's reading and clamping of
 * its text, RichEdit's per-line styles, Form's minimum size and centring, and MenuItem's enabled
 * check. Each test builds one element by name and drives it through its public members, with no
 * dispatcher involved.
 */
#include <gtest/gtest.h>

#include "platform/elements.h"
#include "platform/form.h"

namespace sob {
namespace {

TEST(Edit, OnlyARealChangeRaisesTheChangeEvent) {
    Edit edit("Edit1");
    int changes = 0;
    edit.onChange = [&] { ++changes; };
    edit.setText("a");
    // Setting the text it already holds raises no event, so "a","a","","" counts only two changes.
    edit.setText("a");
    edit.setText("");
    edit.setText("");
    EXPECT_EQ(changes, 2);
}

TEST(SpinEdit, ReadsTextAsANumberAndCorrectsItWhenLeft) {
    struct Case {
        const char* text;
        int value;
        int corrected;
    };
    // Text that is not a whole number, like "abc", "" or "12x", reads as 1; spaces around the
    // digits are accepted. correct() clamps into minValue..maxValue, e.g. 70000 becomes 60000 and
    // -5 becomes 1.
    const Case cases[] = {
        {"1000", 1000, 1000}, {"0", 0, 1},   {"70000", 70000, 60000}, {"abc", 1, 1},
        {"", 1, 1},           {"-5", -5, 1}, {" 42 ", 42, 42},        {"12x", 1, 1},
    };
    for (const auto& c : cases) {
        SpinEdit spin("SpinEdit1");
        spin.minValue = 1;
        spin.maxValue = 60000;
        spin.setText(c.text);
        EXPECT_EQ(spin.value(), c.value) << c.text;
        spin.correct();
        EXPECT_EQ(spin.value(), c.corrected) << c.text;
    }
}

TEST(RichEdit, LinesKeepTheStyleTheyWereWrittenIn) {
    RichEdit transcript("RichEdit1");
    transcript.currentStyle.color = colors::teal;
    transcript.append("one");
    transcript.currentStyle.color = colors::black;
    transcript.currentStyle.style = FontStyle::Bold;
    transcript.append("two");
    ASSERT_EQ(transcript.lineCount(), 2);
    EXPECT_EQ(transcript.lines()[0].style.color, colors::teal);
    EXPECT_EQ(transcript.lines()[1].style.style, FontStyle::Bold);
    // An index past the last line gives an empty string rather than failing.
    EXPECT_EQ(transcript.line(5), "");
    transcript.deleteLine(0);
    EXPECT_EQ(transcript.line(0), "two");
}

TEST(Form, NeverShrinksBelowTheSmallestWindowAndCentresOnTheWorkArea) {
    Screen screen;
    Form form("Form1", screen);
    form.setClientSize(587, 361);
    EXPECT_EQ(form.clientWidth(), 587);
    EXPECT_EQ(form.clientHeight(), 361);
    // Sizes below the screen's smallest window are raised to it, even negative ones.
    form.setWidth(-200);
    form.setHeight(5);
    EXPECT_EQ(form.bounds.width, screen.minWindowWidth);
    EXPECT_EQ(form.bounds.height, screen.minWindowHeight);
    form.setClientSize(587, 361);
    form.centre();
    // A default Screen gives a 1024 by 768 work area; the form is placed half of the leftover
    // space from each edge.
    EXPECT_EQ(form.bounds.left, (1024 - form.bounds.width) / 2);
    EXPECT_EQ(form.bounds.top, (768 - form.bounds.height) / 2);
}

TEST(MenuItem, RunsItsHandlerOnlyWhileEnabled) {
    // A caption of "-" is what makes the item a separator.
    MenuItem item("N15", "-");
    int runs = 0;
    item.onClick = [&] { ++runs; };
    item.enabled = false;
    item.choose();
    item.enabled = true;
    item.choose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(item.isSeparator());
}

}  // namespace
}  // namespace sob
