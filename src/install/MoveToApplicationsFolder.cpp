/*
 * Offers to copy the running application bundle into the system Applications folder and relaunch
 * from there. moveIfNecessary() skips sandboxed runs, suppressed offers and bundles already
 * installed, then shows an alert. If the user agrees, it copies the bundle with ditto. When the
 * folder or an existing copy is not writable, that copy goes through an AppleScript shell command
 * run with administrator privileges. completeMove() then strips the quarantine attribute, launches
 * a background shell that waits for this process to exit, removes the old bundle and opens the new
 * one, and terminates the application.
 */
#include "install/MoveToApplicationsFolder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "install/ShellQuoting.h"
#include "platform/windows/Alert.h"
#include "platform/runtime/Platform.h"
#include "platform/text/Text.h"

namespace lanterra::MoveToApplicationsFolder {

namespace {

using platform::Url;

enum class InstallResult { installed, openedExisting, failed };

struct AuthorizedInstallResult {
    bool cancelled = false;
    bool success = false;
};

std::string L(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

// The path with "." and ".." components taken out, without a trailing "/".
std::string standardizedPath(const Url& url) {
    // For example, "/Applications/./X.app/" normalizes to "/Applications/X.app/" and then loses
    // its trailing slash. The size check keeps a bare "/".
    std::string path = std::filesystem::path(url.path()).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The path as the file system takes it; nothing when it cannot be one.
std::optional<std::string> fileSystemRepresentation(const Url& url) {
    std::string path = url.path();
    // An empty path, or one with an embedded NUL, cannot be passed as a process argument.
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    return path;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text, so a replacement that contains `from` (doubling
    // "\\") is not matched again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Backslashes doubled, then double quotes escaped: the text of a script's
// string literal.
std::string escapedForScriptString(const std::string& text) {
    // The order matters. Escaping quotes first and then doubling backslashes would turn `"` into
    // `\\"`, which ends the literal. Done as written, `a\b"c` becomes `a\\b\"c`.
    return replaceAll(replaceAll(text, "\\", "\\\\"), "\"", "\\\"");
}

// Spaces and tabs of every script gone from both ends; line breaks stay.
std::string trimmedOfWhitespace(const std::string& text) { return platform::trimmingWhitespace(text); }

std::optional<Url> systemApplicationsDirectory() {
    const auto directories = platform::current().fileManager().urlsForDirectory(
        platform::SearchPathDirectory::applications, platform::SearchPathDomainMask::local);
    if (directories.empty()) return std::nullopt;
    return directories.front();
}

std::optional<Url> preferredInstallDirectory() { return systemApplicationsDirectory(); }

bool isInDownloadsFolder(const Url& url) {
    const std::string path = url.path();
    const auto downloads = platform::current().fileManager().urlsForDirectory(
        platform::SearchPathDirectory::downloads, platform::SearchPathDomainMask::all);
    // A plain prefix test against each downloads folder the search finds, in any domain.
    for (const auto& folder : downloads)
        if (path.starts_with(folder.path())) return true;
    return false;
}

bool isApplicationAtURLRunning(const Url& url) {
    const std::string target = standardizedPath(url);
    for (const auto& application : platform::current().workspace().runningApplications())
        if (application.bundleURL && standardizedPath(*application.bundleURL) == target) return true;
    return false;
}

bool runDitto(const Url& source, const Url& destination) {
    const auto from = fileSystemRepresentation(source);
    const auto to = fileSystemRepresentation(destination);
    if (!from || !to) return false;
    const auto status =
        platform::current().processLauncher().runAndWait("/usr/bin/ditto", {"--norsrc", *from, *to});
    return status && *status == 0;
}

InstallResult installBundle(const Url& source, const Url& destination) {
    auto& platform = platform::current();
    if (platform.fileManager().fileExistsAtPath(destination.path())) {
        // A running copy at the destination is opened rather than replaced. The caller then
        // returns without relaunching, so this copy keeps running.
        if (isApplicationAtURLRunning(destination)) {
            platform.workspace().openURL(destination);
            return InstallResult::openedExisting;
        }
        // A copy that cannot go to the Trash is copied over.
        (void)platform.fileManager().trashItemAtURL(destination);
    }
    return runDitto(source, destination) ? InstallResult::installed : InstallResult::failed;
}

AuthorizedInstallResult authorizedInstall(const Url& source, const Url& destination) {
    // Limits the script's rm -rf to a destination ending in ".app". Every early return here gives
    // neither cancelled nor success, which the caller treats as a failure.
    if (std::filesystem::path(destination.path()).extension() != ".app") return {};
    if (trimmedOfWhitespace(destination.path()).empty() || trimmedOfWhitespace(source.path()).empty()) return {};
    const auto from = fileSystemRepresentation(source);
    const auto to = fileSystemRepresentation(destination);
    if (!from || !to) return {};

    // Each path is shell-quoted first, and the whole command is then escaped once more to sit
    // inside the AppleScript string literal. The "&&" means the copy runs only if the old bundle
    // was removed.
    const std::string remove = "rm -rf " + shellSingleQuote(*to);
    const std::string copy = "/usr/bin/ditto --norsrc " + shellSingleQuote(*from) + " " + shellSingleQuote(*to);
    const std::string script =
        "do shell script \"" + escapedForScriptString(remove + " && " + copy) + "\" with administrator privileges";
    auto runner = platform::current().makeAppleScript(script);
    if (!runner) return {};
    const auto outcome = runner->executeAndReturnError();
    // No script error is counted as success; the copy's own exit status is not examined
    // separately.
    if (!outcome.error) return {false, true};
    const auto number = outcome.error->errorNumber;
    // The number as the 16-bit value the system reports.
    const bool cancelled = number && static_cast<std::int16_t>(*number) == platform::ScriptErrorInfo::userCancelled;
    return {cancelled, false};
}

void completeMove(const Url& source, const Url& destination) {
    auto& platform = platform::current();
    const int pid = platform.processInfo().processIdentifier();
    const std::string destinationPath = destination.path();
    const std::string sourcePath = source.path();
    const std::string quotedDestination = shellSingleQuote(destinationPath);
    // The path ends up inside an osascript -e argument wrapped in shell single quotes, so after
    // escaping for the AppleScript string each ' becomes '\'' to close, escape and reopen the
    // shell quote.
    const std::string scriptSource = replaceAll(escapedForScriptString(sourcePath), "'", "'\\''");

    auto relaunch = [pid, sourcePath, quotedDestination, scriptSource](int /*status*/) {
        // On the thread that reports the tool's exit: nothing here touches
        // the interface; the termination goes through the main queue.
        auto& system = platform::current();
        // The background shell polls every 0.1 s until this process id is gone. Only then does it
        // ask Finder to delete the old bundle, falling back to rm -rf, and open the new copy. The
        // trailing & lets it outlive this process.
        const std::string line = "(while /bin/kill -0 " + std::to_string(pid) +
                                 " 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/osascript -e 'tell application "
                                 "\"Finder\" to delete POSIX file \"" +
                                 scriptSource + "\"' 2>/dev/null || /bin/rm -rf " + shellSingleQuote(sourcePath) +
                                 "; /usr/bin/open " + quotedDestination + ") &";
        (void)system.processLauncher().launch("/bin/sh", {"-c", line});
        // Termination comes after the shell is launched, so the wait loop sees this process and
        // ends when it exits.
        system.mainQueue().async([] { platform::current().application().terminate(nullptr); });
    };
    // Without the tool nothing more happens: the new copy stays installed
    // and this one goes on running.
    (void)platform.processLauncher().launchWithTerminationHandler(
        "/usr/bin/xattr", {"-dr", "com.apple.quarantine", destinationPath},
                                            relaunch);
}

void showErrorAlert() {
    auto alert = platform::Alert::make();
    alert->setMessageText(L("move.error_title"));
    alert->setInformativeText(L("move.error_message"));
    const std::string ok = L("move.ok");
    // When the lookup gives back the key itself, the general OK title is used instead.
    alert->addButtonWithTitle(ok == "move.ok" ? L("button.ok") : ok);
    alert->runModal();
}

std::string offerText(bool needsAuthorization, const Url& source) {
    const std::string base = L("move.message");
    if (needsAuthorization) {
        const std::string auth = L("move.message_auth");
        // A dedicated authorization message is used when one exists; otherwise the base text gets
        // the password note appended.
        if (!auth.empty() && auth != "move.message_auth") return auth;
        return base + " " + L("move.needs_password");
    }
    if (isInDownloadsFolder(source)) return base + " " + L("move.downloads_hint");
    return base;
}

bool needsAuthorization(const Url& directory, const Url& destination) {
    auto& files = platform::current().fileManager();
    // An unwritable Applications folder needs a password, and so does an existing copy that cannot
    // be overwritten.
    if (!files.isWritableFileAtPath(directory.path())) return true;
    if (files.fileExistsAtPath(destination.path())) return !files.isWritableFileAtPath(destination.path());
    return false;
}

}  // namespace

bool isInApplicationsFolder(const Url& url) {
    const auto applications = systemApplicationsDirectory();
    if (!applications) return false;
    // Compares the standardized path of the bundle, so "/Applications/./Lanterra.app/" counts as
    // inside.
    return standardizedPath(url).starts_with(applications->path());
}

void moveIfNecessary(bool force, bool authFailureTerminatesApp, OnDidInstall onDidInstall) {
    auto& platform = platform::current();
    // A sandboxed application cannot move itself, whatever its value says.
    if (platform.processInfo().environmentValue("APP_SANDBOX_CONTAINER_ID")) return;

    const Url source = platform.mainBundle().bundleUrl();
    // With force, the stored "don't ask" choice is ignored, and the suppression checkbox is not
    // offered below.
    if (!force && platform.standardUserDefaults().boolean(alertSuppressKey)) return;
    if (isInApplicationsFolder(source)) return;
    const auto directory = preferredInstallDirectory();
    if (!directory) return;
    const Url destination = directory->appendingPathComponent(source.lastPathComponent(), true);
    const bool authorization = needsAuthorization(*directory, destination);

    if (!platform.application().isActive()) platform.application().activateIgnoringOtherApps(true);

    auto alert = platform::Alert::make();
    alert->setMessageText(L("move.title"));
    alert->setInformativeText(offerText(authorization, source));
    alert->addButtonWithTitle(L("move.button_move"));
    alert->addButtonWithTitle(L("move.button_stay"));
    if (!force) {
        alert->setShowsSuppressionButton(true);
        alert->suppressionButton()->setTitle(L("move.dont_ask"));
    }

    // The choice to suppress is stored only when the user declines the move.
    if (alert->runModal() != platform::ModalResponseCode::alertFirstButtonReturn) {
        if (alert->showsSuppressionButton() &&
            alert->suppressionButton()->state() == platform::ControlStateValue::on)
            platform.standardUserDefaults().setBool(alertSuppressKey, true);
        return;
    }

    if (authorization) {
        const auto result = authorizedInstall(source, destination);
        if (result.cancelled) {
            // Cancelling the password prompt brings the offer back, so the user can pick "stay" or
            // try again.
            moveIfNecessary(force, authFailureTerminatesApp, std::move(onDidInstall));
            return;
        }
        if (!result.success) {
            // Depending on the caller, a failed authorized copy either quits the application or
            // only shows the error.
            if (authFailureTerminatesApp) platform.application().terminate(nullptr);
            else showErrorAlert();
            return;
        }
    } else {
        switch (installBundle(source, destination)) {
            case InstallResult::installed: break;
            case InstallResult::openedExisting: return;
            case InstallResult::failed: showErrorAlert(); return;
        }
    }
    // The callback sees the new location before completeMove() starts the relaunch and
    // termination.
    if (onDidInstall) onDidInstall(destination);
    completeMove(source, destination);
}

}  // namespace lanterra::MoveToApplicationsFolder
