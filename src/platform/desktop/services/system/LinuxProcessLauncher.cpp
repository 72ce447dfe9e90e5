/*
 * Starts child programs with posix_spawn, passing the executable path as argv[0] along with this
 * process's environment. Launching returns once the child has started and leaves the waiting to a
 * detached thread; runAndWait waits on the calling thread instead.
 */
#include "platform/desktop/services/system/LinuxProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>
#include <variant>

#include "platform/desktop/services/files/PosixError.h"

extern char** environ;

namespace lanterra::desktop {

namespace {

// Starts the program; its process id, or the error.
std::variant<pid_t, platform::Error> spawn(const std::string& executablePath, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{executablePath};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, so both must live until posix_spawn returns; the trailing null ends
    // the list.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, executablePath.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawn returns its error number instead of setting errno.
    if (failed != 0) return posixError(failed, executablePath);
    return child;
}

// Waits until `child` ends: its exit status, -1 when a signal ended it.
int reap(pid_t child) {
    int status = 0;
    // A wait interrupted by a signal is retried; any other wait failure gives -1, the same value
    // as a child ended by a signal.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<platform::Error> LinuxProcessLauncher::launch(const std::string& executablePath,
                                                            const std::vector<std::string>& arguments) {
    return launchWithTerminationHandler(executablePath, arguments, {});
}

std::optional<platform::Error> LinuxProcessLauncher::launchWithTerminationHandler(
    const std::string& executablePath, const std::vector<std::string>& arguments, TerminationHandler onExit) {
    auto started = spawn(executablePath, arguments);
    if (auto* error = std::get_if<platform::Error>(&started)) return *error;
    // The pid and the handler are moved into the thread, which outlives this call; an empty
    // handler, as launch passes, means the child is only reaped.
    std::thread([child = std::get<pid_t>(started), onExit = std::move(onExit)] {
        const int status = reap(child);
        if (onExit) onExit(status);
    }).detach();
    return std::nullopt;
}

std::optional<int> LinuxProcessLauncher::runAndWait(const std::string& executablePath,
                                                    const std::vector<std::string>& arguments) {
    auto started = spawn(executablePath, arguments);
    // nullopt comes only from a failed start; a child that started always yields a status, -1
    // included.
    if (std::holds_alternative<platform::Error>(started)) return std::nullopt;
    return reap(std::get<pid_t>(started));
}

std::string LinuxProcessLauncher::applicationOpenerPath() const {
    std::error_code error;
    std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) return "lanterra";
    // A program replaced on disk (by a package upgrade) reads as
    // "<path> (deleted)"; the new one at the same path is the one to start.
    const std::string deleted = " (deleted)";
    // For example, "/usr/bin/lanterra (deleted)" becomes "/usr/bin/lanterra"; the size test keeps
    // a bare suffix from being cut to nothing.
    if (path.size() > deleted.size() && path.ends_with(deleted)) path.resize(path.size() - deleted.size());
    return path;
}

}  // namespace lanterra::desktop
