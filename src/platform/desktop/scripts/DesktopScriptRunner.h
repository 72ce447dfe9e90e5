#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ScriptRunner.h"
#include "platform/desktop/scripts/ScriptEnvironment.h"

namespace lanterra::desktop {

// The desktop's script engine: a small interpreter of the statements this
// program sends (see ScriptParser and ScriptInterpreter). Nothing in a
// script's text is ever handed to a shell or another program.
class DesktopScriptRunner {
public:
    // `later` runs what follows a script's pause on the main thread's timer.
    explicit DesktopScriptRunner(ScriptEnvironment::Later later);

    // A script object for any text; a text outside the language fails when
    // executed, with the syntax error number, and runs nothing. A script
    // object that outlives its runner fails as "not running".
    std::unique_ptr<platform::AppleScript> make(const std::string& source) const;

    // See ScriptEnvironment::setConnectToServerHandler.
    void setConnectToServerHandler(std::function<void()> handler);

private:
    std::shared_ptr<ScriptEnvironment> environment_;
};

}  // namespace lanterra::desktop
