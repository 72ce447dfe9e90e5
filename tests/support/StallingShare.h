#pragma once

// A share whose server stops answering, for real: a mount of the tests' own
// FUSE file system (tests/stallfs), seen as an SSH share, that can be
// stalled and released; and a watchdog that releases it when a test runs
// too long, so that a main thread stuck on the share fails the test instead
// of hanging it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "StallFsPath.h"

namespace lanterra::desktop::testsupport {

// One mount of the stalling file system, seen as an SSH share
// ("fuse.sshfs"). Unmounted when it goes, stalled or not.
class StallingShare {
public:
    explicit StallingShare(std::string mountPoint) : mountPoint_(std::move(mountPoint)) {
        int output[2];
        if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            // Ends with the test process, whatever happens to it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(output[1], STDOUT_FILENO);
            ::execl(LANTERRA_TEST_STALLFS, LANTERRA_TEST_STALLFS, mountPoint_.c_str(), "-o",
                    "fsname=lanterra-stall:/srv,subtype=sshfs", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(output[1]);
        output_ = output[0];
        mounted_ = awaitWord('M');
    }
    ~StallingShare() {
        release();
        // Lazily: a share still stalled could not be unmounted otherwise.
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) ::close(output_);
    }
    StallingShare(const StallingShare&) = delete;
    StallingShare& operator=(const StallingShare&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& mountPoint() const { return mountPoint_; }
    bool stall() { return signal(SIGUSR1, 'S'); }
    bool release() { return signal(SIGUSR2, 'R'); }
    // Waits until a request is held by the stall.
    bool awaitHeldRequest() { return awaitWord('W'); }

private:
    bool signal(int number, char acknowledgement) {
        if (pid_ <= 0 || ::kill(pid_, number) != 0) return false;
        return awaitWord(acknowledgement);
    }
    // Waits (generously) for the file system to say `word`.
    bool awaitWord(char word) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd wait{output_, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            char said = 0;
            if (::read(output_, &said, 1) != 1) return false;
            if (said == word) return true;
        }
    }

    std::string mountPoint_;
    pid_t pid_ = -1;
    int output_ = -1;
    bool mounted_ = false;
};

// Releases the stalled share if the test has not finished in time, so that
// a main thread stuck on the share fails the test instead of hanging it.
class Watchdog {
public:
    Watchdog(StallingShare& share, std::chrono::seconds limit)
        : thread_([this, &share, limit] {
              std::unique_lock lock(mutex_);
              if (!finished_.wait_for(lock, limit, [this] { return done_; })) {
                  fired_ = true;
                  share.release();
              }
          }) {}
    ~Watchdog() { disarm(); }
    // True when it had to release the share.
    bool disarm() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
        if (thread_.joinable()) thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

}  // namespace lanterra::desktop::testsupport
