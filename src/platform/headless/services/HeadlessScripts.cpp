/*
 * Builds scripts that, when run, ask the HeadlessScripts that made them for a scripted outcome.
 * Making a script refuses any source containing a refused fragment. Running one records the source
 * and answers the outcome of a fragment it contains, or else a null descriptor.
 */
#include "platform/headless/services/HeadlessScripts.h"

#include <algorithm>

namespace lanterra::headless {

namespace {

class HeadlessAppleScript final : public platform::AppleScript {
public:
    HeadlessAppleScript(std::string source, std::weak_ptr<HeadlessScripts> answers)
        : source_(std::move(source)), answers_(std::move(answers)) {}

    const std::string& source() const override { return source_; }

    ScriptOutcome executeAndReturnError() override {
        // The script holds only a weak pointer, so it cannot keep its HeadlessScripts alive.
        if (auto answers = answers_.lock()) return answers->execute(source_);
        // The platform that made this script is gone: nothing can run it.
        platform::ScriptErrorInfo error;
        error.message = "The script runner is no longer available.";
        return ScriptOutcome{std::nullopt, error};
    }

private:
    std::string source_;
    std::weak_ptr<HeadlessScripts> answers_;
};

bool contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

}  // namespace

std::unique_ptr<platform::AppleScript> HeadlessScripts::make(const std::string& source) {
    if (std::any_of(refused_.begin(), refused_.end(),
                    [&](const std::string& fragment) { return contains(source, fragment); }))
        return nullptr;
    // weak_from_this needs this object to be owned by a shared_ptr; otherwise the weak pointer is
    // empty and every execution reports the runner as unavailable.
    return std::make_unique<HeadlessAppleScript>(source, weak_from_this());
}

ScriptOutcome HeadlessScripts::execute(const std::string& source) {
    record_.record("script", source);
    for (const auto& [fragment, outcome] : answers_)
        if (contains(source, fragment)) return outcome;
    return ScriptOutcome{platform::EventDescriptor::null(), std::nullopt};
}

}  // namespace lanterra::headless
