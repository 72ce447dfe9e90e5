#pragma once

#include <string>

namespace lanterra::desktop {

// The modifier keys held for a keystroke.
struct KeyModifiers {
    bool command = false;
    bool option = false;
    bool control = false;
    bool shift = false;

    bool operator==(const KeyModifiers&) const = default;
};

// One statement of the part of the script language the desktop runs:
//     tell application "NAME" to activate
//     tell application "NAME" to return name
//     tell application "NAME" to keystroke "K" [using MODIFIERS]
//     delay SECONDS
struct ScriptStatement {
    enum class Verb { activate, returnName, keystroke, delay };

    Verb verb = Verb::delay;
    // The application the statement is told to, as written; empty for delay.
    std::string application = {};
    // delay: the seconds as written, possibly negative or infinite.
    double seconds = 0;
    // keystroke: one character (UTF-8) and the modifiers held with it.
    std::string key = {};
    KeyModifiers modifiers = {};
};

}  // namespace lanterra::desktop
