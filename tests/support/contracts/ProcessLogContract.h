#pragma once

// What every implementation of platform::ProcessLog promises, as typed
// tests. A test program instantiates them with a harness of its
// implementation:
//   platform::ProcessLog& log();
//   // The text of each line written so far, without what the
//   // implementation puts before it (a process id), in order.
//   std::vector<std::string> lines();

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ProcessLog.h"

namespace lanterra::testsupport {

template <class Harness>
class ProcessLogContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(ProcessLogContract);

// Each call is one line, verbatim but for its control characters, which are
// escaped so a file name cannot forge a second line.
TYPED_TEST_P(ProcessLogContract, WritesOneLinePerCallWithControlCharactersEscaped) {
    struct Case {
        std::string line;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"Lanterra eject error: done", "Lanterra eject error: done"},
        {"Lanterra populate error for /Volumes/a\nLanterra forged", "Lanterra populate error for /Volumes/a\\nLanterra forged"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"a backslash \\n is not a line break", "a backslash \\\\n is not a line break"},
        {"100% %@ %d %n %s", "100% %@ %d %n %s"},
        {"（読み込めません: x）", "（読み込めません: x）"},
        {"bell\a escape\x1b[2J", "bell\\u{07} escape\\u{1b}[2J"},
        {"not UTF-8 \xFF", "not UTF-8 \\x{ff}"},
        {"separator\u2028here", "separator\\u{2028}here"},
        {"", ""},
    };
    std::vector<std::string> expected;
    for (const auto& entry : cases) {
        this->harness.log().log(entry.line);
        expected.push_back(entry.written);
    }
    EXPECT_EQ(this->harness.lines(), expected);
}

REGISTER_TYPED_TEST_SUITE_P(ProcessLogContract, WritesOneLinePerCallWithControlCharactersEscaped);

}  // namespace lanterra::testsupport
