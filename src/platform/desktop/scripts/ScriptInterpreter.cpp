/*
 * Executes parsed statements in two passes: every statement is validated first, then all are
 * performed in order through a per-run state object. Validating everything first means an unknown
 * application or a misplaced keystroke late in the script stops it before an earlier statement can
 * request the dialog. The run state tracks whether the Finder was activated and the delay
 * accumulated so far, which is handed to the environment with the connect request.
 */
#include "platform/desktop/scripts/ScriptInterpreter.h"

#include <algorithm>
#include <optional>

#include "platform/desktop/scripts/ScriptApplications.h"
#include "platform/desktop/scripts/ScriptErrors.h"

namespace lanterra::desktop {

namespace {

using Verb = ScriptStatement::Verb;

// Delay statements carry no application and skip the lookup; the name is checked before the verb,
// so a keystroke to an unknown application reports not running rather than a syntax error.
std::optional<platform::ScriptErrorInfo> checkStatement(const ScriptStatement& statement) {
    if (statement.verb == Verb::delay) return std::nullopt;
    const auto application = ScriptApplications::named(statement.application);
    if (!application) return ScriptErrors::notRunning(statement.application);
    if (statement.verb == Verb::keystroke && application != ScriptApplication::systemEvents)
        return ScriptErrors::syntax("Expected end of line but found \"keystroke\": only System Events types keys.");
    return std::nullopt;
}

bool isConnectToServerShortcut(const ScriptStatement& keystroke) {
    // Only a lowercase "k" with exactly the command modifier matches; "K" or Command-Shift-K is
    // ignored.
    return keystroke.key == "k" && keystroke.modifiers == KeyModifiers{.command = true};
}

// The state of one run.
class Run {
public:
    explicit Run(const ScriptEnvironment& environment) : environment_(environment) {}

    // The outcome when the statement ends the run.
    std::optional<platform::ScriptOutcome> perform(const ScriptStatement& statement) {
        const auto application = ScriptApplications::named(statement.application);
        switch (statement.verb) {
            case Verb::activate:
                if (application == ScriptApplication::finder) front_ = ScriptApplication::finder;
                break;
            case Verb::returnName:
                return platform::ScriptOutcome{
                    platform::EventDescriptor::string(ScriptApplications::name(*application)), std::nullopt};
            case Verb::keystroke:
                if (front_ == ScriptApplication::finder && isConnectToServerShortcut(statement))
                    environment_.requestConnectToServer(pause_);
                break;
            case Verb::delay: pause(statement.seconds); break;
        }
        return std::nullopt;
    }

private:
    void pause(double seconds) {
        // The clamp caps the total at the per-run limit: with 0.7 already paused, a delay of 0.5
        // becomes clamp(0.5, 0, 0.3) = 0.3, giving 1.0; a negative delay adds 0 and an infinite
        // one adds whatever remains.
        pause_ += std::clamp(seconds, 0.0, ScriptEnvironment::longestPausePerRun - pause_);
    }

    const ScriptEnvironment& environment_;
    std::optional<ScriptApplication> front_;
    // How long after the run started what the run does now happens.
    double pause_ = 0;
};

}  // namespace

platform::ScriptOutcome ScriptInterpreter::run(const std::vector<ScriptStatement>& statements) const {
    for (const auto& statement : statements)
        if (auto error = checkStatement(statement)) return platform::ScriptOutcome{std::nullopt, std::move(error)};
    Run run(environment_);
    for (const auto& statement : statements)
        if (auto ended = run.perform(statement)) return std::move(*ended);
    return platform::ScriptOutcome{platform::EventDescriptor::null(), std::nullopt};
}

}  // namespace lanterra::desktop
