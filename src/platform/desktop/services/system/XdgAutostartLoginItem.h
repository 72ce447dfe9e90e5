#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/LoginItemService.h"

namespace lanterra::desktop {

// Launch at login on a freedesktop.org desktop: the autostart entry
// $XDG_CONFIG_HOME/autostart/<applicationId>.desktop, named like the menu
// entry so that desktop settings show it as this application. The utility is
// registered while that entry exists and is not switched off
// ("Hidden=true", or "X-GNOME-Autostart-enabled=false" as desktop settings
// write it). The status is read from the file at every call, so a change
// made elsewhere (a settings panel, the user's editor) shows at once.
//
// Earlier versions wrote the entry as autostart/lanterra.desktop. While only
// that one exists it stands for the registration; registering again moves
// it to the new name, and unregistering removes both.
class XdgAutostartLoginItem final : public platform::LoginItemService {
public:
    // `entryPath` is the autostart entry; the entry starts `programPath`.
    // `earlierEntryPath`, when given, is where earlier versions wrote it.
    XdgAutostartLoginItem(std::string entryPath, std::string programPath, std::string earlierEntryPath = {});

    platform::LoginItemStatus status() const override;
    // Writes a fresh entry in one step (over a switched-off one too), then
    // removes the earlier one, which would start the utility a second time.
    std::optional<platform::Error> registerItem() override;
    // Removes the entry and the earlier one; an entry that is not there is
    // no failure.
    std::optional<platform::Error> unregisterItem() override;

    const std::string& entryPath() const { return entryPath_; }
    // The entry's text as registering writes it.
    std::string entryContents() const;

    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // $XDG_CONFIG_HOME/autostart/<applicationId>.desktop, with ~/.config
    // when the variable is unset or not an absolute path.
    static std::string defaultEntryPath(const Environment& environment);
    // The same folder's lanterra.desktop, as earlier versions named it.
    static std::string earlierDefaultEntryPath(const Environment& environment);

private:
    std::string entryPath_;
    std::string programPath_;
    std::string earlierEntryPath_;
};

}  // namespace lanterra::desktop
