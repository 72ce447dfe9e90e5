#include "platform/desktop/services/system/LinuxProcessInfo.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace lanterra::desktop {
namespace {

TEST(LinuxProcessInfoTest, readsTheVersionNumbersOfAKernelRelease) {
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

TEST(LinuxProcessInfoTest, answersForThisProcess) {
    LinuxProcessInfo info;
    EXPECT_EQ(info.processIdentifier(), ::getpid());

    ::setenv("LANTERRA_TEST_VARIABLE", "a value", 1);
    EXPECT_EQ(info.environmentValue("LANTERRA_TEST_VARIABLE"), "a value");
    ::unsetenv("LANTERRA_TEST_VARIABLE");
    EXPECT_EQ(info.environmentValue("LANTERRA_TEST_VARIABLE"), std::nullopt);

    struct utsname names {};
    ASSERT_EQ(::uname(&names), 0);
    const auto expected = LinuxProcessInfo::parseRelease(names.release);
    const auto version = info.operatingSystemVersion();
    EXPECT_GT(version.majorVersion, 0);
    EXPECT_EQ(version.majorVersion, expected.majorVersion);
    EXPECT_EQ(version.minorVersion, expected.minorVersion);
}

}  // namespace
}  // namespace lanterra::desktop
