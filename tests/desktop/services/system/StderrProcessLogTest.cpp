#include "platform/desktop/services/system/StderrProcessLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

namespace lanterra::desktop {
namespace {

std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    return text;
}

TEST(StderrProcessLogTest, writesOneLinePerCallWithTheProcessIdAndEscapedControls) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StderrProcessLog log(file);
    log.log("Lanterra populate error for /mnt/share/evil\nLanterra[1] forged: %s %@");
    log.log("second");

    const std::string prefix = "Lanterra[" + std::to_string(::getpid()) + "] ";
    EXPECT_EQ(contents(file), prefix + "Lanterra populate error for /mnt/share/evil\\nLanterra[1] forged: %s %@\n" +
                                  prefix + "second\n");
    std::fclose(file);
}

}  // namespace
}  // namespace lanterra::desktop
