// What kind of text the session tells its view each log piece is: the command
// line picks errors, details and the window's hints by it, never by the words.

#include "tests/loader/app/SessionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::test {
namespace {

using Piece = std::pair<LogKind, std::string>;

// Plays one session scenario per case and checks the kind with which selected log pieces were told
// to the view. Each case carries a function that receives the fixture, prepares settings and
// faults, and then runs a command; the test body afterwards looks up the listed pieces by their
// exact text. The class is declared ahead because the case type takes a reference to it, while the
// class in turn derives from a template over the case type. It offers parts of the fixture
// publicly, since the case functions are not its members.
class LogKinds;

struct KindCase {
    const char* name;
    std::function<void(LogKinds&)> run;
    // A case lists only the pieces it is about; others told during the run are not checked.
    std::vector<Piece> pieces; // each among those told, with its kind
};

class LogKinds : public SessionTest, public ::testing::WithParamInterface<KindCase> {
  public:
    // What the cases reach of the fixture.
    using SessionTest::session;
    SerialDeviceMemory& line() { return line_; }
    ScriptedKeypad& keypad() { return keypad_; }
    RecordingView& view() { return view_; }
    void settings(int comPort) { writeSettings(comPort); }
    void identify(char letter) { identifyAs(letter); }
    // Returns what writeFile gives, which the cases pass to Start as the command line's file
    // argument.
    std::string file(const std::string& name, const std::string& text) {
        return writeFile(name, text);
    }
};

TEST_P(LogKinds, AreToldWithEachPiece) {
    // An ASSERT that fails inside the case function leaves only that function. The loop below
    // still runs, and its messages print the log reached so far.
    GetParam().run(*this);
    for (const auto& [kind, text] : GetParam().pieces) {
        SCOPED_TRACE(text);
        // The expected kind is wrapped in an optional, so a lookup that comes back empty fails the
        // comparison too.
        EXPECT_EQ(view_.kindOf(text), std::optional<LogKind>(kind)) << view_.log;
    }
}

// A user data download of 24 keys from the command line's start.
void Download(LogKinds& t) {
    t.settings(3);
    const std::string path = t.file("pad.hex", HexText(UserImage(24)));
    // An empty run description is enough here. The erase case below fills its third member with a
    // callback that asks for a stop.
    t.session().SetCommandLineRun({});
    // Start already reads the file, as the unreadable-file case shows by calling nothing more. The
    // download itself waits for StartupTimer, so a refused start must end here.
    ASSERT_TRUE(t.session().Start({path}));
    t.session().StartupTimer();
}

// A label and its result are told as separate pieces. In the silent case "Getting version
// information." is Plain while the "Failed." after it is Error.
INSTANTIATE_TEST_SUITE_P(
    Sessions, LogKinds,
    ::testing::Values(
        KindCase{"ADownloadThatSucceeds",
                 Download,
                 {{LogKind::Plain, "Open data file (from command line):"},
                  {LogKind::Plain, "\r\n...File read successfully."},
                  {LogKind::Plain, "\r\n Serial: Contacting device. "},
                  {LogKind::Plain, "SUCCESS."},
                  {LogKind::Plain, "\r\nDownloading USER HEX file:"},
                  {LogKind::Plain, "\r\n...USER Download SUCCESS!"},
                  {LogKind::RefreshHint,
                   "\r\n\r\nClick \"Port Setup->Ping Keypad\" to refresh data fields."}}},
        KindCase{"AByteWithoutEcho",
                 [](LogKinds& t) {
                     // The missing echo has to be in place before the download begins. This one
                     // fault gives the count in "Error # : 1".
                     t.keypad().echoFaults[36] = std::nullopt;
                     Download(t);
                 },
                 {{LogKind::Error, "NV WRITE FAILURE"},
                  {LogKind::Error, "\r\n...USER Download FAIL! Error # : 1"}}},
        KindCase{"AFileThatCannotBeRead",
                 [](LogKinds& t) {
                     t.settings(3);
                     // Start returns true even though reading the file fails; the failure shows
                     // only as an Error piece.
                     ASSERT_TRUE(t.session().Start({t.file("pad.hex", "\"40\"\r\n")}));
                 },
                 {{LogKind::Error, "\r\n***File read FAILED!"}}},
        KindCase{"APortThatCannotBeOpened",
                 [](LogKinds& t) {
                     t.settings(3);
                     // One failed open yields three kinds: Error for the headline and the
                     // not-found line, Detail for the reason, CableHint for the advice.
                     t.line().FailOpen("Permission denied");
                     t.session().PingKeypadCommand();
                 },
                 {{LogKind::Error, "Can't open COM. "},
                  {LogKind::Detail, "\r\n        COM3: Permission denied: add your user to the "
                                    "dialout group and log in again."},
                  {LogKind::Error, "\r\n RS232 : ERROR! Keypad not found."},
                  {LogKind::CableHint, "\r\n ===> Check your Keypad cable or adjust Port Setup."}}},
        KindCase{"ASilentKeypad",
                 [](LogKinds& t) {
                     t.settings(3);
                     t.keypad().replies.clear();
                     t.session().PingKeypadCommand();
                 },
                 {{LogKind::Error, "Failed."},
                  {LogKind::Plain, "\r\n Serial: Getting version information. "}}},
        KindCase{
            "NoPortInTheSettings",
            [](LogKinds& t) {
                // Port 0 gives PortHint, not CableHint, so the two pieces of advice can be told
                // apart without reading them.
                t.settings(0);
                t.session().PingKeypadCommand();
            },
            {{LogKind::Error, "\r\nINI   : ERROR! No TarvoLoad.ini ComPort value."},
             {LogKind::PortHint, "\r\n        Click on \"Port Setup\" to change port settings."}}},
        KindCase{"AnEraseStoppedBeforeItsCommand",
                 [](LogKinds& t) {
                     t.identify('D');
                     // The callback asks for a stop from the outset, yet the confirmation is still
                     // answered and the heading still logged. The stop takes effect just before
                     // the erase command and is told as Stopped, not as Error.
                     t.session().SetCommandLineRun({{}, {}, [] { return true; }});
                     t.view().answers = {MessageAnswer::Ok};
                     t.session().EraseMem();
                 },
                 {{LogKind::Plain, "Erasing Keypad User Settings:"},
                  {LogKind::Stopped, "\r\n...Erase stopped before the keypad was asked to erase: "
                                     "nothing was erased."}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvo::test
