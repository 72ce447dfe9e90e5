/*
 * Tests LinuxProcessInfo: the shared ProcessInfo contract runs against this test process itself,
 * and local tests check how a kernel release string becomes version numbers and that the live
 * answers agree with uname. The harness changes the real process environment, so a variable set by
 * a contract case stays set for later tests unless that case resets it.
 */
#include "platform/desktop/services/system/LinuxProcessInfo.h"

#include <stdlib.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/contracts/ProcessInfoContract.h"

namespace lanterra::desktop {
namespace {

// This very process and its environment.
struct LinuxProcessInfoHarness {
    platform::ProcessInfo& processInfo() { return info; }
    // A value sets the variable and replaces any existing one (overwrite flag 1); nullopt removes
    // it.
    void setEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }

    LinuxProcessInfo info;
};

TEST(LinuxProcessInfoTest, ReadsTheVersionNumbersOfAKernelRelease) {
    struct Case {
        const char* release;
        int major, minor, patch;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0},
        {"5.15.133.1-microsoft-standard-WSL2", 5, 15, 133},
        {"6.8.12", 6, 8, 12},
        {"4.19", 4, 19, 0},
        {"6-rc1", 6, 0, 0},
        {"", 0, 0, 0},
        {"weird", 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto version = LinuxProcessInfo::parseRelease(c.release);
        EXPECT_EQ(version.majorVersion, c.major) << c.release;
        EXPECT_EQ(version.minorVersion, c.minor) << c.release;
        EXPECT_EQ(version.patchVersion, c.patch) << c.release;
    }
}

TEST(LinuxProcessInfoTest, AnswersForThisProcess) {
    LinuxProcessInfo info;
    EXPECT_EQ(info.processIdentifier(), ::getpid());

    struct utsname names {};
    ASSERT_EQ(::uname(&names), 0);
    const auto expected = LinuxProcessInfo::parseRelease(names.release);
    const auto version = info.operatingSystemVersion();
    // Checked above zero on its own, because an unparsable release parses to 0 and the equality
    // below would then pass on both sides.
    EXPECT_GT(version.majorVersion, 0);
    EXPECT_EQ(version.majorVersion, expected.majorVersion);
    EXPECT_EQ(version.minorVersion, expected.minorVersion);
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, ProcessInfoContract, desktop::LinuxProcessInfoHarness);
}  // namespace lanterra::testsupport
