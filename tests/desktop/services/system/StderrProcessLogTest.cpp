/*
 * Tests StderrProcessLog writing into a temporary FILE in place of standard error: each call
 * becomes one line starting with Lanterra[<pid>], and a newline inside a message is written as a
 * backslash followed by n. The harness strips that prefix so the shared ProcessLogContract
 * compares bare message lines.
 */
#include "platform/desktop/services/system/StderrProcessLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/contracts/ProcessLogContract.h"

namespace lanterra::desktop {
namespace {

// Rewinds first, so it returns everything written so far whatever the current position, reading in
// 256-byte chunks until fread gives 0.
std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    return text;
}

// The log written into a temporary file in place of standard error.
class StderrProcessLogHarness {
public:
    // file_ is declared before log_, so the temporary file is open before log_ is built on it.
    StderrProcessLogHarness() : file_(std::tmpfile()), log_(file_) {}
    ~StderrProcessLogHarness() { std::fclose(file_); }
    // Not copyable, so the FILE is closed by one destructor only.
    StderrProcessLogHarness(const StderrProcessLogHarness&) = delete;
    StderrProcessLogHarness& operator=(const StderrProcessLogHarness&) = delete;

    platform::ProcessLog& log() { return log_; }
    // Each line without the "Lanterra[<pid>] " before it; a line without
    // it is kept whole, so the contract shows it.
    std::vector<std::string> lines() {
        const std::string prefix = "Lanterra[" + std::to_string(::getpid()) + "] ";
        std::vector<std::string> result;
        std::istringstream stream(contents(file_));
        for (std::string line; std::getline(stream, line);)
            result.push_back(line.starts_with(prefix) ? line.substr(prefix.size()) : line);
        return result;
    }

private:
    std::FILE* file_;
    StderrProcessLog log_;
};

TEST(StderrProcessLogTest, WritesOneLinePerCallWithTheProcessIdAndEscapedControls) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StderrProcessLog log(file);
    // The embedded newline comes out as backslash-n, keeping the second Lanterra[1] text inside
    // the first line, and %s and %@ appear verbatim, so the message is not used as a format.
    log.log("Lanterra populate error for /mnt/share/evil\nLanterra[1] forged: %s %@");
    log.log("second");

    const std::string prefix = "Lanterra[" + std::to_string(::getpid()) + "] ";
    EXPECT_EQ(contents(file), prefix + "Lanterra populate error for /mnt/share/evil\\nLanterra[1] forged: %s %@\n" +
                                  prefix + "second\n");
    std::fclose(file);
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, ProcessLogContract, desktop::StderrProcessLogHarness);
}  // namespace lanterra::testsupport
