#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lanterra::desktop {

// The applications a script can talk to on the desktop: "Finder" stands for
// the desktop's file access (its Connect to Server dialog is Lanterra's
// own), "System Events" for the desktop session that types keystrokes.
enum class ScriptApplication { finder, systemEvents };

class ScriptApplications {
public:
    ScriptApplications() = delete;

    // The application of that name, matched without regard to ASCII case as
    // application names are; nothing for any other name.
    static std::optional<ScriptApplication> named(std::string_view name);
    // Its own name: "Finder" or "System Events".
    static std::string name(ScriptApplication application);
};

}  // namespace lanterra::desktop
