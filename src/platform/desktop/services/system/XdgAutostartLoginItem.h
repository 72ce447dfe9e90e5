#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/LoginItemService.h"

namespace lanterra::desktop {

// Launch at login on a freedesktop.org desktop: the autostart entry
// $XDG_CONFIG_HOME/autostart/lanterra.desktop. The utility is registered
// while that entry exists and is not switched off ("Hidden=true", or
// "X-GNOME-Autostart-enabled=false" as desktop settings write it). The
// status is read from the file at every call, so a change made elsewhere
// (a settings panel, the user's editor) shows at once.
class XdgAutostartLoginItem final : public platform::LoginItemService {
public:
    // `entryPath` is the autostart entry; the entry starts `programPath`.
    XdgAutostartLoginItem(std::string entryPath, std::string programPath);

    platform::LoginItemStatus status() const override;
    // Writes a fresh entry in one step (over a switched-off one too).
    std::optional<platform::Error> registerItem() override;
    // Removes the entry; an entry that is not there is no failure.
    std::optional<platform::Error> unregisterItem() override;

    const std::string& entryPath() const { return entryPath_; }
    // The entry's text as registering writes it.
    std::string entryContents() const;

    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // $XDG_CONFIG_HOME/autostart/lanterra.desktop, with ~/.config when the
    // variable is unset or not an absolute path.
    static std::string defaultEntryPath(const Environment& environment);

private:
    std::string entryPath_;
    std::string programPath_;
};

}  // namespace lanterra::desktop
