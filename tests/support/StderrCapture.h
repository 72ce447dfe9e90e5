#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace lanterra::desktop::testsupport {

// Sends this process's standard error (where the desktop's process log
// writes) into a file while the object exists, so a test can read the lines
// written meanwhile. What was captured is copied back to the real standard
// error at the end, so a failing test still shows it.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (saved_ >= 0 && file >= 0) ::dup2(file, STDERR_FILENO);
        if (file >= 0) ::close(file);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        const std::string captured = contents();
        if (!captured.empty()) {
            const ssize_t written = ::write(STDERR_FILENO, captured.data(), captured.size());
            static_cast<void>(written);
        }
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far.
    std::string contents() const {
        std::fflush(stderr);
        return readFile(path_);
    }
    // The lines written so far that contain `text`.
    std::vector<std::string> linesContaining(const std::string& text) const {
        std::vector<std::string> lines;
        std::istringstream stream(contents());
        for (std::string line; std::getline(stream, line);)
            if (line.find(text) != std::string::npos) lines.push_back(line);
        return lines;
    }

private:
    TemporaryDirectory directory_;
    std::string path_ = directory_ / "stderr";
    int saved_ = -1;
};

}  // namespace lanterra::desktop::testsupport
