#pragma once

#include <vector>

#include "platform/services/ScriptRunner.h"
#include "platform/desktop/scripts/ScriptEnvironment.h"
#include "platform/desktop/scripts/ScriptStatement.h"

namespace lanterra::desktop {

// Runs parsed statements against the desktop.
//
// First every statement is checked: an application other than the known
// ones fails with "application isn't running", a keystroke told to any
// application but System Events is a syntax error (only System Events
// understands it). A failed check runs nothing.
//
// Then the statements run in order, each run starting with no known
// application in front:
// - activate: the Finder becomes the front application; System Events has
//   no window and changes nothing.
// - return name: ends the run with the application's own name as a string.
// - keystroke: Command-K alone with the Finder in front asks for the Connect
//   to Server dialog, after the pauses before it; any other keystroke is
//   typed nowhere, since no other application of the desktop is in front of
//   this program's scripts.
// - delay: what follows happens that many seconds later (none for a
//   negative number, and never beyond ScriptEnvironment::longestPausePerRun
//   in all); the run itself does not wait.
// A run without return answers a null descriptor.
class ScriptInterpreter {
public:
    explicit ScriptInterpreter(const ScriptEnvironment& environment) : environment_(environment) {}

    platform::ScriptOutcome run(const std::vector<ScriptStatement>& statements) const;

private:
    const ScriptEnvironment& environment_;
};

}  // namespace lanterra::desktop
