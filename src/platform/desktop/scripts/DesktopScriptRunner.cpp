/*
 * Builds script objects that parse and interpret their own text each time they are executed,
 * against an environment the runner owns. The runner keeps the environment in a shared pointer and
 * gives each script only a weak one, so a script executed after its runner is destroyed finds no
 * environment and answers the application-not-running error.
 */
#include "platform/desktop/scripts/DesktopScriptRunner.h"

#include "platform/desktop/scripts/ScriptErrors.h"
#include "platform/desktop/scripts/ScriptInterpreter.h"
#include "platform/desktop/scripts/ScriptParser.h"

namespace lanterra::desktop {

namespace {

class DesktopAppleScript final : public platform::AppleScript {
public:
    DesktopAppleScript(std::string source, std::weak_ptr<const ScriptEnvironment> environment)
        : source_(std::move(source)), environment_(std::move(environment)) {}

    const std::string& source() const override { return source_; }

    platform::ScriptOutcome executeAndReturnError() override {
        // Parsing comes before the environment check, so a syntax error is reported even when the
        // runner is gone.
        auto parsed = ScriptParser::parse(source_);
        if (parsed.error) return platform::ScriptOutcome{std::nullopt, std::move(parsed.error)};
        auto environment = environment_.lock();
        if (!environment) return platform::ScriptOutcome{std::nullopt, ScriptErrors::notRunning("System Events")};
        return ScriptInterpreter(*environment).run(parsed.statements);
    }

private:
    std::string source_;
    std::weak_ptr<const ScriptEnvironment> environment_;
};

}  // namespace

DesktopScriptRunner::DesktopScriptRunner(ScriptEnvironment::Later later)
    : environment_(std::make_shared<ScriptEnvironment>(std::move(later))) {}

std::unique_ptr<platform::AppleScript> DesktopScriptRunner::make(const std::string& source) const {
    return std::make_unique<DesktopAppleScript>(source, environment_);
}

void DesktopScriptRunner::setConnectToServerHandler(std::function<void()> handler) {
    environment_->setConnectToServerHandler(std::move(handler));
}

}  // namespace lanterra::desktop
