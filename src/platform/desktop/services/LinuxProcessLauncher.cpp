#include "platform/desktop/services/LinuxProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/desktop/services/PosixError.h"

extern char** environ;

namespace lanterra::desktop {

std::optional<platform::Error> LinuxProcessLauncher::launch(const std::string& executablePath,
                                                            const std::vector<std::string>& arguments) {
    std::vector<std::string> words{executablePath};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int failed = ::posix_spawn(&child, executablePath.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) return posixError(failed, executablePath);
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return std::nullopt;
}

std::string LinuxProcessLauncher::applicationOpenerPath() const {
    std::error_code error;
    std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) return "lanterra";
    // A program replaced on disk (by a package upgrade) reads as
    // "<path> (deleted)"; the new one at the same path is the one to start.
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.ends_with(deleted)) path.resize(path.size() - deleted.size());
    return path;
}

}  // namespace lanterra::desktop
