#pragma once

// The workspace: opening URLs (recorded, never done) and file icons.

#include <string>
#include <utility>
#include <vector>

#include "platform/services/ShareMounting.h"
#include "platform/services/Workspace.h"
#include "platform/headless/EventRecord.h"
#include "platform/headless/services/HeadlessFileSystem.h"

namespace lanterra::headless {

class HeadlessWorkspace final : public platform::Workspace, public platform::ShareMounting {
public:
    HeadlessWorkspace(EventRecord& record, const HeadlessFileSystem& files);

    // The applications a test says are running (none at first).
    std::vector<platform::RunningApplication> runningApplications() override { return running_; }
    void setRunningApplications(std::vector<platform::RunningApplication> running) { running_ = std::move(running); }

    // "Finder", as the documented texts name it.
    std::string fileManagerName() override { return "Finder"; }
    // Records the request; answers false for a URL carrying a password (as
    // the desktop refuses to hand one on) and for URLs under a failing prefix.
    bool openURL(const Url& url) override;
    // Records the request ("mountShare": the URL, the user name, the
    // secret-store account of the password and "quiet" when a failure would
    // not be shown); mounts nothing. The mount stays in progress until a test
    // finishes it.
    void mountShare(const platform::MountRequest& request, MountCompletion completion) override;
    // As above for a typed address: recorded with "typed password" in place
    // of the password when it carries one; the request kept holds its share
    // URL and user name.
    void mountShare(const platform::ServerAddress& address, MountCompletion completion) override;
    // "folder" for a directory the file manager knows, "file" for anything
    // else, at the natural icon size.
    platform::Image iconForFile(const std::string& path) override;
    // "folder" or "file" by the kind given, at the natural icon size;
    // nothing is looked up.
    platform::Image iconForItem(const std::string& path, bool isDirectory) override;
    // Records the request ("eject", the URL); the completion runs from the
    // main queue, with the error set by failEjecting() for that URL, or an
    // error when no volume is mounted there.
    void unmountAndEjectDevice(const Url& url, EjectCompletion completion) override;

    // Every URL the program asked to open, including those that failed.
    const std::vector<Url>& openedUrls() const { return opened_; }
    // Every mount the program asked for, in order.
    const std::vector<platform::MountRequest>& mountRequests() const { return mounts_; }
    // Ends the oldest mount of `url` still in progress with `outcome` (its
    // completion runs from the main queue); false when none is in progress.
    // A share that mounted is told to be in `folder`, by default where the
    // system mounts shares: the volumes directory and the URL's last path
    // component ("/Volumes/Share/"). Mounting changes no volume: a test adds
    // the one that mounted.
    bool finishMount(const Url& url, platform::MountOutcome outcome, std::optional<Url> folder = std::nullopt);
    std::size_t mountsInProgress() const { return pending_.size(); }
    // Opening URLs under `prefix` fails from now on.
    void failOpeningUrlsWithPrefix(std::string prefix) { failingPrefixes_.push_back(std::move(prefix)); }
    // Icons have this natural size (default 32 x 32).
    void setIconNaturalSize(platform::Size size) { iconSize_ = size; }
    // Ejecting the volume at `url` fails with `error` from now on.
    void failEjecting(const Url& url, platform::Error error) { ejectErrors_.emplace_back(url, std::move(error)); }

private:
    struct PendingMount {
        Url url;
        MountCompletion completion;
    };

    void startMount(platform::MountRequest request, std::string detail, MountCompletion completion);

    EventRecord& record_;
    const HeadlessFileSystem& files_;
    std::vector<Url> opened_;
    std::vector<platform::MountRequest> mounts_;
    std::vector<PendingMount> pending_;
    std::vector<std::string> failingPrefixes_;
    platform::Size iconSize_{32, 32};
    std::vector<std::pair<Url, platform::Error>> ejectErrors_;
    std::vector<platform::RunningApplication> running_;
};

}  // namespace lanterra::headless
