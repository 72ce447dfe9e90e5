/*
 * Answers workspace and share-mounting requests without touching the system: each request is
 * written to the event record and kept for tests. A mount waits in pending_ until finishMount
 * matches its URL. Mount and eject completions run later from the main queue, never within the
 * call. Icons and eject errors consult the in-memory file system.
 */
#include "platform/headless/services/HeadlessWorkspace.h"

#include <algorithm>

#include "platform/runtime/Platform.h"
#include "platform/values/UrlComponents.h"

namespace lanterra::headless {

HeadlessWorkspace::HeadlessWorkspace(EventRecord& record, const HeadlessFileSystem& files)
    : record_(record), files_(files) {}

namespace {

// The URL as the record shows it: a password in it is replaced, so a test's
// failure output never prints one. openedUrls() keeps the URL itself.
std::string recordedForm(const Url& url) {
    // Otherwise the URL is reparsed with the password replaced by "***"; when parsing or
    // rebuilding fails, a fixed text is recorded instead, so the password never reaches the
    // record.
    if (!url.password()) return url.string();
    auto components = platform::UrlComponents::parse(url.string());
    if (components) {
        components->setPassword("***");
        if (auto masked = components->url()) return masked->string();
    }
    return "<a URL with a password>";
}

// The status the system answers for a volume it does not have.
constexpr int noSuchVolume = -35;

}  // namespace

bool HeadlessWorkspace::openURL(const Url& url) {
    record_.record("openURL", recordedForm(url));
    opened_.push_back(url);
    // A URL with a password fails before any prefix is checked, though it was already recorded and
    // kept; rfind at position 0 matches only a prefix.
    if (url.password()) return false;
    return std::none_of(failingPrefixes_.begin(), failingPrefixes_.end(),
                        [&](const std::string& prefix) { return url.string().rfind(prefix, 0) == 0; });
}

void HeadlessWorkspace::mountShare(const platform::MountRequest& request, MountCompletion completion) {
    std::string detail = request.url.string() + " user=" + request.user;
    if (request.passwordItem) detail += " passwordItem=" + request.passwordItem->account;
    if (!request.showsFailure) detail += " quiet";
    startMount(request, std::move(detail), std::move(completion));
}

void HeadlessWorkspace::mountShare(const platform::ServerAddress& address, MountCompletion completion) {
    // The user name is empty when the address carries none.
    platform::MountRequest request{address.shareUrl(), address.user().value_or(std::string()), std::nullopt};
    std::string detail = request.url.string() + " user=" + request.user;
    if (address.password()) detail += " typed password";
    startMount(std::move(request), std::move(detail), std::move(completion));
}

void HeadlessWorkspace::startMount(platform::MountRequest request, std::string detail, MountCompletion completion) {
    record_.record("mountShare", detail);
    // mounts_ keeps every request even after it finishes, while finishMount removes the entry from
    // pending_.
    pending_.push_back(PendingMount{request.url, std::move(completion)});
    mounts_.push_back(std::move(request));
}

bool HeadlessWorkspace::finishMount(const Url& url, platform::MountOutcome outcome, std::optional<Url> folder) {
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [&](const PendingMount& mount) { return mount.url == url; });
    if (found == pending_.end()) return false;
    // The default folder applies only to a mounted outcome with no folder given. It stays empty
    // when the volumes directory is unknown or the URL has no last path component.
    if (!folder && outcome == platform::MountOutcome::mounted) {
        if (auto volumes = files_.volumesDirectoryPath(); volumes && !url.lastPathComponent().empty())
            folder = Url::fileUrl(*volumes + "/" + url.lastPathComponent(), true);
    }
    // The completion is moved out before its entry is erased; any outcome other than mounted hands
    // it no folder.
    MountCompletion completion = std::move(found->completion);
    pending_.erase(found);
    platform::current().mainQueue().async([completion = std::move(completion), outcome, folder = std::move(folder)] {
        if (completion) completion(outcome, outcome == platform::MountOutcome::mounted ? folder : std::nullopt);
    });
    return true;
}

platform::Image HeadlessWorkspace::iconForFile(const std::string& path) {
    platform::Image icon;
    const bool directory = !path.empty() && path.front() == '/' && files_.isDirectory(path);
    icon.name = directory ? "folder" : "file";
    icon.size = iconSize_;
    return icon;
}

platform::Image HeadlessWorkspace::iconForItem(const std::string& path, bool isDirectory) {
    (void)path;
    platform::Image icon;
    icon.name = isDirectory ? "folder" : "file";
    icon.size = iconSize_;
    return icon;
}

void HeadlessWorkspace::unmountAndEjectDevice(const Url& url, EjectCompletion completion) {
    record_.record("eject", url.string());
    std::optional<platform::Error> error;
    // A missing volume gives the no-such-volume error; a failEjecting entry for the URL overrides
    // it, and the last matching entry wins.
    if (!files_.isVolume(url.path()))
        error = platform::Error{"NSOSStatusErrorDomain", noSuchVolume, "No volume is mounted at " + url.path() + ".", {}};
    for (const auto& [failing, failure] : ejectErrors_) {
        if (failing == url) error = failure;
    }
    platform::current().mainQueue().async([completion = std::move(completion), error = std::move(error)] {
        if (completion) completion(error);
    });
}

}  // namespace lanterra::headless
