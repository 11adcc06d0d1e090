// The progress log: LogProgress appends unchanged text, breaks lines at the
// messages' own "\r\n", and keeps the end in view.

#include "tests/loader/window/LoaderWindowFixture.h"

#include <QScrollBar>
#include <QTextCursor>

namespace tarvo::test {
namespace {

// The messages go to the log one at a time, in order; `shown` is the whole log afterwards. A line
// break reads back as a single '\n', because that is what the text widget puts between its lines.
struct AppendCase {
    const char* name;
    std::vector<std::string> messages;
    std::string shown;
};

// A '\r' may end one message and its '\n' begin the next: "first\r" and "\nsecond" give one break,
// "first\nsecond". A '\r' with no '\n' after it leaves no trace, so "a\rb" reads "ab".
const AppendCase kAppends[] = {
    {"NewLineFromTheMessage",
     {"Open data file:", "\r\n...Cancelled."},
     "Open data file:\n...Cancelled."},
    {"ContinuesTheLine",
     {"\r\n Serial: Contacting device. ", "SUCCESS."},
     "\n Serial: Contacting device. SUCCESS."},
    {"TrailingLineBreak",
     {"\r\n... ERROR: INVALID FILE TYPE! *** Use HEX, UPG or CKD ***\r\n"},
     "\n... ERROR: INVALID FILE TYPE! *** Use HEX, UPG or CKD ***\n"},
    {"PairSplitBetweenMessages", {"first\r", "\nsecond"}, "first\nsecond"},
    {"EmptyLines",
     {"\r\n\r\nClick \"Port Setup->Ping Keypad\" to refresh data fields."},
     "\n\nClick \"Port Setup->Ping Keypad\" to refresh data fields."},
    {"ReturnWithoutNewLine", {"a\rb"}, "ab"},
};

class ProgressLogAppendTest : public WindowTest,
                              public ::testing::WithParamInterface<AppendCase> {};

TEST_P(ProgressLogAppendTest, ShowsTheMessagesInOrder) {
    for (const std::string& message : GetParam().messages)
        window().appendLog(message);
    EXPECT_EQ(log(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Window, ProgressLogAppendTest, ::testing::ValuesIn(kAppends),
                         [](const auto& info) { return std::string(info.param.name); });

using ProgressLogTest = WindowTest;

TEST_F(ProgressLogTest, KeepsTheCaretAtTheEndInView) {
    QPlainTextEdit* memo = find<QPlainTextEdit>("memoProgress");
    // The log's last line lies wholly inside its visible part.
    auto lastLineInView = [memo] {
        // A cursor of its own on the same document, so that measuring moves neither the widget's
        // caret nor its scroll position.
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        return memo->viewport()->rect().contains(memo->cursorRect(end));
    };
    for (int line = 0; line < 40; ++line)
        window().appendLog("\r\nline " + std::to_string(line));
    ASSERT_GT(memo->verticalScrollBar()->maximum(), 0) << "the log should not fit";
    EXPECT_TRUE(lastLineInView());

    // The user scrolled up and selected; the next message goes to the end anyway.
    memo->verticalScrollBar()->setValue(0);
    // This is a copy: the selection takes effect only once it is handed back with setTextCursor.
    // Positions 0 to 5 cover the first break and the word "line".
    QTextCursor selection = memo->textCursor();
    selection.setPosition(0);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    memo->setTextCursor(selection);
    // Without this the check after the append could pass with no scrolling at all.
    ASSERT_FALSE(lastLineInView());
    window().appendLog("SUCCESS.");

    EXPECT_TRUE(lastLineInView());
    const QTextCursor caret = memo->textCursor();
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_TRUE(caret.atEnd());
    // The message brings no break, so it continues the last line.
    EXPECT_TRUE(log().ends_with("\nline 39SUCCESS."));
}

TEST_F(ProgressLogTest, ClearEmptiesTheLogAndForgetsAHalfLineBreak) {
    window().appendLog("before\r");
    window().clearLog();
    EXPECT_EQ(log(), "");
    window().appendLog("\nafter");
    EXPECT_EQ(log(), "\nafter");
}

// Neither byte is valid UTF-8 here: E9 would need two continuation bytes but a blank follows, and
// A9 is a continuation byte with nothing before it. Read as Windows-1252 they are é and ©, which
// come back from the log as the UTF-8 pairs C3 A9 and C2 A9.
TEST_F(ProgressLogTest, TextThatIsNotUtf8IsShownAsWindows1252) {
    window().appendLog("Caf\xE9 \xA9");
    EXPECT_EQ(log(), "Caf\xC3\xA9 \xC2\xA9");
}

} // namespace
} // namespace tarvo::test
