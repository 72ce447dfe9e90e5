/*
 * Keeps a freedesktop autostart entry on disk. Registering writes the whole entry through an
 * atomic replace, unregistering deletes it, and status parses whichever file exists at each call.
 * The default paths come from $XDG_CONFIG_HOME or the home directory.
 */
#include "platform/desktop/services/system/XdgAutostartLoginItem.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/desktop/services/files/AtomicFile.h"
#include "platform/desktop/services/files/PosixError.h"
#include "platform/desktop/services/system/ApplicationId.h"
#include "platform/desktop/services/system/DesktopEntryExec.h"

namespace lanterra::desktop {

namespace {

std::string trimmed(const std::string& text) {
    // Trims spaces, tabs and carriage returns, so files with CRLF line endings parse; an all-blank
    // line becomes empty.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Whether the "[Desktop Entry]" group of `contents` switches the entry off.
bool switchedOff(std::istream& contents) {
    bool inMainGroup = false;
    std::string line;
    while (std::getline(contents, line)) {
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') continue;
        // Each group header resets the state, so keys under any other group are ignored.
        if (text[0] == '[') {
            inMainGroup = text == "[Desktop Entry]";
            continue;
        }
        const auto equals = text.find('=');
        if (!inMainGroup || equals == std::string::npos) continue;
        const std::string key = trimmed(text.substr(0, equals));
        const std::string value = trimmed(text.substr(equals + 1));
        // Values must match exactly: "Hidden=True" does not switch the entry off.
        if (key == "Hidden" && value == "true") return true;
        if (key == "X-GNOME-Autostart-enabled" && value == "false") return true;
    }
    return false;
}

std::string homeDirectory() {
    // $HOME counts only as an absolute path; without it the password database answers, and "/" is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return "/";
}

std::string autostartDirectory(const XdgAutostartLoginItem::Environment& environment) {
    std::string base;
    if (auto config = environment("XDG_CONFIG_HOME"); config && !config->empty() && (*config)[0] == '/')
        base = *config;
    else
        base = homeDirectory() + "/.config";
    // With XDG_CONFIG_HOME unset and HOME=/home/u this gives /home/u/.config/autostart/; the base
    // is never empty, so back() is safe.
    if (base.back() != '/') base += '/';
    return base + "autostart/";
}

// Removes the entry at `path`; one that is not there is no failure.
std::optional<platform::Error> removeEntry(const std::string& path) {
    // An empty path, meaning no earlier entry was given, is skipped; ENOENT counts as success, so
    // removing an entry twice is harmless.
    if (path.empty() || ::unlink(path.c_str()) == 0 || errno == ENOENT) return std::nullopt;
    return posixError(errno, path);
}

}  // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(std::string entryPath, std::string programPath,
                                             std::string earlierEntryPath)
    : entryPath_(std::move(entryPath)),
      programPath_(std::move(programPath)),
      earlierEntryPath_(std::move(earlierEntryPath)) {}

platform::LoginItemStatus XdgAutostartLoginItem::status() const {
    std::ifstream entry(entryPath_);
    // The earlier entry is read only when the current one cannot be opened, so a current entry
    // decides even if the earlier one differs.
    if (!entry && !earlierEntryPath_.empty()) entry.open(earlierEntryPath_);
    if (!entry) return platform::LoginItemStatus::notRegistered;
    return switchedOff(entry) ? platform::LoginItemStatus::notRegistered : platform::LoginItemStatus::enabled;
}

std::string XdgAutostartLoginItem::entryContents() const {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Lanterra\n"
           "Comment=Quick access to network file shares from the system tray\n"
           "Exec=" +
           desktopEntryExecValue(programPath_) +
           "\n"
           "Icon=lanterra\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::optional<platform::Error> XdgAutostartLoginItem::registerItem() {
    // The failure's error number becomes a POSIX error tagged with the step of the replace that
    // failed.
    if (const auto failure = replaceFileAtomically(entryPath_, entryContents(), 0644)) {
        auto error = posixError(failure->error, entryPath_);
        error.details.emplace("step", failure->step);
        return error;
    }
    // The earlier entry is removed only after the new one is written; a failure to remove it is
    // reported even though registration took effect.
    return removeEntry(earlierEntryPath_);
}

std::optional<platform::Error> XdgAutostartLoginItem::unregisterItem() {
    auto failure = removeEntry(entryPath_);
    // Both removals are attempted; the current entry's failure is reported ahead of the earlier
    // one's.
    auto earlierFailure = removeEntry(earlierEntryPath_);
    return failure ? failure : earlierFailure;
}

std::string XdgAutostartLoginItem::defaultEntryPath(const Environment& environment) {
    return autostartDirectory(environment) + applicationId + ".desktop";
}

std::string XdgAutostartLoginItem::earlierDefaultEntryPath(const Environment& environment) {
    return autostartDirectory(environment) + "lanterra.desktop";
}

}  // namespace lanterra::desktop
