#pragma once

// Scripts: nothing is run; each execution is recorded and answered with the
// outcome the test scripted for it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ScriptRunner.h"
#include "platform/headless/EventRecord.h"

namespace lanterra::headless {

using platform::ScriptOutcome;

class HeadlessScripts final : public std::enable_shared_from_this<HeadlessScripts> {
public:
    explicit HeadlessScripts(EventRecord& record) : record_(record) {}

    // Null when the source contains a refused fragment.
    std::unique_ptr<platform::AppleScript> make(const std::string& source);
    // Records the run and answers the first scripted outcome whose fragment
    // the source contains; success with a null descriptor otherwise.
    ScriptOutcome execute(const std::string& source);

    // Answers for scripts whose source contains `fragment` (first match
    // wins). A fragment answered before keeps its place and takes the new
    // answer (a permission granted later, say).
    void answer(std::string fragment, ScriptOutcome outcome) {
        for (auto& [known, answer] : answers_) {
            if (known != fragment) continue;
            answer = std::move(outcome);
            return;
        }
        answers_.emplace_back(std::move(fragment), std::move(outcome));
    }
    // make() gives no script object for sources containing `fragment`.
    void refuse(std::string fragment) { refused_.push_back(std::move(fragment)); }
    // The source of every script run, in order.
    std::vector<std::string> executed() const { return record_.details("script"); }

private:
    EventRecord& record_;
    std::vector<std::pair<std::string, ScriptOutcome>> answers_;
    std::vector<std::string> refused_;
};

}  // namespace lanterra::headless
