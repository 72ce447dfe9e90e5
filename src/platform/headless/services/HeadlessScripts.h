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

class ScriptAnswers final : public std::enable_shared_from_this<ScriptAnswers> {
public:
    explicit ScriptAnswers(EventRecord& record) : record_(record) {}

    // Null when the source contains a refused fragment.
    std::unique_ptr<platform::AppleScript> make(const std::string& source);
    // Records the run and answers the first scripted outcome whose fragment
    // the source contains; success with a null descriptor otherwise.
    ScriptOutcome execute(const std::string& source);

    // A fragment answered before keeps its place and takes the new answer.
    void answer(std::string fragment, ScriptOutcome outcome) {
        for (auto& [known, answer] : answers_) {
            if (known != fragment) continue;
            answer = std::move(outcome);
            return;
        }
        answers_.emplace_back(std::move(fragment), std::move(outcome));
    }
    void refuse(std::string fragment) { refused_.push_back(std::move(fragment)); }

private:
    EventRecord& record_;
    std::vector<std::pair<std::string, ScriptOutcome>> answers_;
    std::vector<std::string> refused_;
};

}  // namespace lanterra::headless
