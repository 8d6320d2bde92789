// How the hot-spot dialog reads its script box into lines and its icon box
// into a pointer number.
#include "frontend/authoring/AuthoringText.h"
#include "unit/SceneTestKit.h"

#include <gtest/gtest.h>

namespace {

// Each case lists the lines the box should yield: CR LF, LF or a lone CR each end one line, and a
// final break adds no empty line, so "a\r\nb\r\n" gives two lines.
TEST(AuthoringTextTest, TheScriptBoxSplitsAtEveryKindOfLineBreak)
{
    const struct Case {
        const char* what;
        QString text;
        QStringList lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF alone", "a\nb\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed breaks", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"text after the last break", "a\r\nb\r\nc", {"a", "b", "c"}},
        {"no break at all", "one line", {"one line"}},
        {"empty lines inside are kept", "a\n\n\r\nb", {"a", "", "", "b"}},
        {"a break alone is one empty line", "\r\n", {""}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"empty box", "", {}},
        {"blanks stay as typed", "  go  \n", {"  go  "}},
    };
    // The case's description goes into any failure message, so a failing row can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(SplitScriptLines(c.text), c.lines) << c.what;
}

// Joining ends every line with LF, and splitting drops that last break, so a list survives the
// round trip.
TEST(AuthoringTextTest, TheScriptBoxShowsEachLineEndedByABreakAndReadsBackTheSame)
{
    const QStringList lines{"showdialogstring hi", "", "goto shot hall"};
    // Three lines give three LFs, and the empty middle line shows as "\n\n".
    EXPECT_EQ(JoinScriptLines(lines), QStringLiteral("showdialogstring hi\n\ngoto shot hall\n"));
    EXPECT_EQ(SplitScriptLines(JoinScriptLines(lines)), lines);
    EXPECT_EQ(JoinScriptLines({}), QString());
}

// The cases expect blanks anywhere to be skipped (" 1 2 " is 12), halves to round to even (2.5 is
// 2, 3.5 is 4), e or d exponents to be read, and results to be clamped to the int16_t range.
TEST(AuthoringTextTest, TheIconBoxIsTheNumberItStartsWith)
{
    const struct Case {
        const char* text;
        int16_t number;
    } cases[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.51", 3},
        {" 1 2 ", 12}, {"\t7", 7}, {"-4", -4}, {"+6", 6}, {".5", 0}, {"1.5x", 2}, {"1e2", 100},
        {"1d1", 10}, {"12e", 12}, {"1-2", 1}, {"-", 0}, {"99999", 32767}, {"-99999", -32768},
        {"1e400", 32767}, {"32767.4", 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

} // namespace
