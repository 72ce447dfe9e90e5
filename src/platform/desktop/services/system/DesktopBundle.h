#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/Bundle.h"
#include "platform/text/StringTable.h"

namespace lanterra::desktop {

// The installed program as a bundle: its resources directory (string tables,
// logo), its version information, and the directory of its executable.
class DesktopBundle final : public platform::Bundle {
public:
    // Reads the string tables of `language` (and of English, the fallback)
    // from `resourcesDirectory`/strings/<language>.strings.
    DesktopBundle(std::string resourcesDirectory, std::string language);

    std::string localizedString(const std::string& key) const override;
    std::optional<std::string> infoDictionaryValue(const std::string& key) const override;
    platform::Url bundleUrl() const override;
    std::optional<platform::Url> urlForResource(const std::string& name, const std::string& type) const override;

    const std::string& resourcesDirectory() const { return resourcesDirectory_; }
    const std::string& language() const { return language_; }

    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // The resources directory of this program (see resourcesDirectoryFor).
    static std::string defaultResourcesDirectory(const Environment& environment);
    // The resources directory of the program at `executablePath`:
    // $LANTERRA_RESOURCES_DIR when set; else, for a program installed as
    // <prefix>/bin/lanterra, <prefix>/share/lanterra when it has the string
    // tables; else the one in the source tree (a program in its build folder).
    static std::string resourcesDirectoryFor(const Environment& environment, const std::string& executablePath);
    // The language of the user's locale that has a string table: the entries
    // of $LANGUAGE in order, then $LC_ALL, $LC_MESSAGES or $LANG (the first
    // that is set); Japanese for "ja…", English for anything else.
    static std::string preferredLanguage(const Environment& environment);
    static Environment processEnvironment();

private:
    std::string resourcesDirectory_;
    std::string language_;
    platform::StringTable table_;
    platform::StringTable fallbackTable_;
};

}  // namespace lanterra::desktop
