/*
 * Finds the program's resources directory and language from environment variables, then serves
 * localized strings, fixed version information and resource file URLs. The static helpers take an
 * Environment lookup instead of reading the process environment, and processEnvironment supplies
 * that lookup; their results are the constructor's two arguments. Both string tables are loaded
 * once in the constructor and only read afterwards.
 */
#include "platform/desktop/services/system/DesktopBundle.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "LanterraBuild.h"
#include "LanterraPaths.h"

namespace lanterra::desktop {

namespace {

namespace fs = std::filesystem;

// English backs up every other table, and it is the answer when no locale variable names a
// language with a table.
const std::string fallbackLanguage = "en";

std::string tablePath(const std::string& resourcesDirectory, const std::string& language) {
    return (fs::path(resourcesDirectory) / "strings" / (language + ".strings")).string();
}

// "ja_JP.UTF-8" → "ja"; "" for "C", "POSIX" and empty values, which name no
// language at all.
std::string languageCode(const std::string& localeName) {
    std::string code;
    for (char c : localeName) {
        // The code ends at the first territory, codeset or modifier separator, and only ASCII
        // capitals are lowered, so "EN_us" gives "en".
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (code == "c" || code == "posix") return {};
    return code;
}

// The languages that have a string table of their own.
bool hasTable(const std::string& code) { return code == "en" || code == "ja"; }

// Empty parts are kept: "ja::en" gives "ja", "", "en".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

}  // namespace

// The tables load from the members, not from the moved-from parameters, so resourcesDirectory_ and
// language_ must stay declared before the tables. For English the fallback is a
// default-constructed table instead of a second load of the same file.
DesktopBundle::DesktopBundle(std::string resourcesDirectory, std::string language)
    : resourcesDirectory_(std::move(resourcesDirectory)),
      language_(std::move(language)),
      table_(platform::StringTable::load(tablePath(resourcesDirectory_, language_))),
      fallbackTable_(language_ == fallbackLanguage
                         ? platform::StringTable()
                         : platform::StringTable::load(tablePath(resourcesDirectory_, fallbackLanguage))) {}

// A key found in neither table comes back as itself.
std::string DesktopBundle::localizedString(const std::string& key) const {
    if (auto text = table_.text(key)) return *text;
    if (auto text = fallbackTable_.text(key)) return *text;
    return key;
}

std::optional<std::string> DesktopBundle::infoDictionaryValue(const std::string& key) const {
    // Built on first use; any other key has no value.
    static const std::map<std::string, std::string> info = {
        {"CFBundleName", "Lanterra"},
        {"CFBundleDisplayName", "Lanterra"},
        {"CFBundleShortVersionString", LANTERRA_VERSION},
        {"CFBundleVersion", LANTERRA_BUILD},
        {"NSHumanReadableCopyright", "Copyright © The Lanterra developers"},
    };
    auto found = info.find(key);
    if (found == info.end()) return std::nullopt;
    return found->second;
}

// When /proc/self/exe cannot be read, the working directory stands in.
platform::Url DesktopBundle::bundleUrl() const {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return platform::Url::fileUrl(fs::current_path(error).string(), true);
    return platform::Url::fileUrl(executable.parent_path().string(), true);
}

std::optional<platform::Url> DesktopBundle::urlForResource(const std::string& name,
                                                           const std::string& type) const {
    // An empty type makes the name the whole file name: ("logo", "png") looks for
    // <resources>/logo.png, and only an existing regular file counts.
    if (name.empty()) return std::nullopt;
    const std::string fileName = type.empty() ? name : name + "." + type;
    const fs::path path = fs::path(resourcesDirectory_) / fileName;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    return platform::Url::fileUrl(path.string());
}

std::string DesktopBundle::defaultResourcesDirectory(const Environment& environment) {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // An unreadable link passes an empty path, which skips the installed-prefix check.
    return resourcesDirectoryFor(environment, error ? std::string() : executable.string());
}

std::string DesktopBundle::resourcesDirectoryFor(const Environment& environment, const std::string& executablePath) {
    if (auto directory = environment("LANTERRA_RESOURCES_DIR"); directory && !directory->empty())
        return *directory;
    // Installed as <prefix>/bin/lanterra, whatever the prefix: the resources
    // are in <prefix>/share/lanterra.
    if (!executablePath.empty()) {
        // /opt/x/bin/lanterra gives /opt/x/share/lanterra, accepted only when its strings
        // subdirectory exists.
        const fs::path installed = fs::path(executablePath).parent_path().parent_path() / "share" / "lanterra";
        std::error_code error;
        if (fs::is_directory(installed / "strings", error)) return installed.string();
    }
    return LANTERRA_SOURCE_RESOURCES_DIR;
}

std::string DesktopBundle::preferredLanguage(const Environment& environment) {
    // $LANGUAGE is a list of preferences; the first with a table wins.
    if (auto list = environment("LANGUAGE")) {
        for (const auto& entry : split(*list, ':')) {
            const std::string code = languageCode(entry);
            if (hasTable(code)) return code;
        }
    }
    // Only the first set, non-empty variable decides, even when its language has no table:
    // LC_MESSAGES=de_DE.UTF-8 with LANG=ja_JP.UTF-8 gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = environment(name);
        if (!value || value->empty()) continue;
        const std::string code = languageCode(*value);
        return hasTable(code) ? code : fallbackLanguage;
    }
    return fallbackLanguage;
}

DesktopBundle::Environment DesktopBundle::processEnvironment() {
    // A variable that is set but empty gives an empty string, not nullopt.
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

}  // namespace lanterra::desktop
