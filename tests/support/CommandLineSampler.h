#pragma once

#include <dirent.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <QTimer>

#include "support/TemporaryDirectory.h"

namespace lanterra::desktop::testsupport {

// Reads the command line of every process in /proc every few milliseconds
// while the event loop runs, and keeps each one that contains any of the
// watched texts, so a test can show that a secret never reached a command
// line (its own, a helper's, a daemon's). Processes that start and end
// between two samples can be missed; the samples also run whenever the test
// waits, so every started program is likely to be seen.
class CommandLineSampler {
public:
    explicit CommandLineSampler(std::vector<std::string> watched) : watched_(std::move(watched)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { sample(); });
        timer_.start();
        sample();
    }

    // Samples once more now.
    void sample() {
        ++samples_;
        DIR* proc = ::opendir("/proc");
        if (proc == nullptr) return;
        while (dirent* entry = ::readdir(proc)) {
            if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
            std::string commandLine = readFile(std::string("/proc/") + entry->d_name + "/cmdline");
            if (commandLine.empty()) continue;
            ++commandLinesRead_;
            for (const std::string& text : watched_) {
                if (commandLine.find(text) == std::string::npos) continue;
                for (char& c : commandLine)
                    if (c == '\0') c = ' ';
                offending_.insert(commandLine);
            }
        }
        ::closedir(proc);
    }

    // The command lines seen with a watched text in them (NULs as spaces).
    const std::set<std::string>& offending() const { return offending_; }
    int samples() const { return samples_; }
    int commandLinesRead() const { return commandLinesRead_; }

private:
    std::vector<std::string> watched_;
    QTimer timer_;
    std::set<std::string> offending_;
    int samples_ = 0;
    int commandLinesRead_ = 0;
};

}  // namespace lanterra::desktop::testsupport
