#pragma once

// The ordered record of everything the program did to the outside world.

#include <string>
#include <vector>

#include "platform/headless/Event.h"

namespace lanterra::headless {

class EventRecord {
public:
    void record(std::string kind, std::string detail) {
        events_.push_back(Event{std::move(kind), std::move(detail)});
    }
    const std::vector<Event>& events() const { return events_; }
    // The details of every event of `kind`, in order.
    std::vector<std::string> details(const std::string& kind) const {
        std::vector<std::string> result;
        for (const auto& event : events_)
            if (event.kind == kind) result.push_back(event.detail);
        return result;
    }

private:
    std::vector<Event> events_;
};

}  // namespace lanterra::headless
