#pragma once

// The user defaults, kept in memory; every write the program makes is recorded.

#include <map>
#include <string>

#include "platform/services/UserDefaults.h"
#include "platform/headless/EventRecord.h"

namespace lanterra::headless {

using platform::Value;

class HeadlessUserDefaults final : public platform::UserDefaults {
public:
    explicit HeadlessUserDefaults(EventRecord& record) : record_(record) {}

    std::optional<Value> object(const std::string& key) const override;
    void setObject(const std::string& key, Value value) override;

    // A value stored before the program started: not recorded as a write.
    void preset(const std::string& key, Value value) { values_.insert_or_assign(key, std::move(value)); }

private:
    EventRecord& record_;
    std::map<std::string, Value> values_;
};

}  // namespace lanterra::headless
