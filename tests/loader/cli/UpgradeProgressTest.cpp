// The command line's progress of a firmware upgrade on the session, the
// stand-in hidapi library and virtual time: the time left it foretells.

#include "loader/cli/CliView.h"
#include "loader/files/FirmwareFormat.h"
#include "tests/loader/app/SessionFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// An output stream's lines, each with the virtual time at which it ended.
class TimedLines final : public std::streambuf {
  public:
    struct Line {
        std::string text;
        std::int64_t ms;
    };

    explicit TimedLines(const VirtualClock& time) : time_(time) {}

    std::vector<Line> lines;

    std::string all() const {
        std::string text;
        for (const Line& line : lines)
            text += line.text + "\n";
        return text;
    }

  protected:
    int overflow(int c) override {
        if (c == traits_type::eof())
            return traits_type::not_eof(c);
        if (c == '\n') {
            lines.push_back({current_, time_.now()});
            current_.clear();
        } else {
            current_ += static_cast<char>(c);
        }
        return c;
    }

  private:
    const VirtualClock& time_;
    std::string current_;
};

// The seconds of a progress line's ", M:SS left"; -1 without.
std::int64_t SecondsLeft(const std::string& line) {
    const std::size_t at = line.find(" left");
    if (at == std::string::npos || at < 5)
        return -1;
    const std::size_t colon = line.rfind(':', at);
    const std::size_t start = line.rfind(' ', colon) + 1;
    return std::atoll(line.substr(start, colon - start).c_str()) * 60 +
           std::atoll(line.substr(colon + 1, at - colon - 1).c_str());
}

std::vector<std::uint8_t> Code(std::size_t size) {
    std::vector<std::uint8_t> code(size);
    for (std::size_t i = 0; i < size; ++i)
        code[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return code;
}

struct ImageCase {
    const char* name;
    std::size_t codeBytes; // from 0x2000 on; the rest of the image is blank
};

class CliUpgradeProgress : public SessionTest, public ::testing::WithParamInterface<ImageCase> {
  protected:
    void TearDown() override {
        if (cliSession_)
            cliSession_->Hid().UnbindHidLibraries();
        SessionTest::TearDown();
    }

    LoaderSession* cliSession_ = nullptr;
};

// After a tenth of the blocks the time left is within a quarter of the time
// the upgrade still takes, whether its blocks are all written, written at
// the start only (a small firmware: the blank blocks after them take a pause
// each) or blank at the start.
TEST_P(CliUpgradeProgress, ATenthInTheTimeLeftIsNearTheTruth) {
    const BuiltUpgradeFile built = BuildUpgradeFile(Code(GetParam().codeBytes), 0x21, "fw");
    ASSERT_TRUE(built.ok) << built.error;
    const std::string path = writeFile("fw.upg", built.text);
    plugBootloader();

    TimedLines timed(time_);
    std::ostream out(&timed);
    std::ostringstream err;
    std::istringstream in;
    CliView view(out, err, in, CliAnswers::Yes, false, {false, false, &clock_, nullptr});
    LoaderSession session(view, LoaderSetup{clock_, SettingsFolder(documents_.path()),
                                            line_.Factory(), portDevice_, true});
    cliSession_ = &session;
    clock_.settled = [this] {
        return cliSession_->Hid().HidBytesPending() == 0 && fake_.settled() != 0;
    };
    ASSERT_TRUE(session.Start({path}));
    EXPECT_EQ(session.StartupTimer(), CommandOutcome::Succeeded) << timed.all() << err.str();
    view.finish();

    const TimedLines::Line* tenth = nullptr;
    const TimedLines::Line* success = nullptr;
    for (const TimedLines::Line& line : timed.lines) {
        if (!tenth && line.text.starts_with("[###---------------------------]  10%  11/109"))
            tenth = &line;
        if (line.text == "...FLASH UPGRADE SUCCESS!")
            success = &line;
    }
    ASSERT_TRUE(tenth && success) << timed.all();
    const std::int64_t trueMs = success->ms - tenth->ms;
    const std::int64_t estimatedMs = SecondsLeft(tenth->text) * 1000;
    EXPECT_LE(std::abs(estimatedMs - trueMs), trueMs / 4)
        << tenth->text << "; the upgrade took " << trueMs << " ms more";
}

INSTANTIATE_TEST_SUITE_P(Images, CliUpgradeProgress,
                         ::testing::Values(ImageCase{"EveryBlockWritten", kFirmwareAreaSize},
                                           ImageCase{"SmallFirmwareThenBlankBlocks", 0x2000},
                                           ImageCase{"BlankBlocksFirst", 0}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tarvo::test
