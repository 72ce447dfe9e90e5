#pragma once

// The secret store, in memory, with failures a test can script. Events name
// the item (service and account), never its data.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/services/Keychain.h"
#include "platform/headless/EventRecord.h"

namespace lanterra::headless {

class HeadlessKeychain final : public platform::Keychain {
public:
    explicit HeadlessKeychain(EventRecord& record) : record_(record) {}

    std::int32_t add(const std::string& service, const std::string& account, const std::string& data) override;
    std::int32_t update(const std::string& service, const std::string& account, const std::string& data) override;
    platform::KeychainLookup copyMatching(const std::string& service, const std::string& account) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

    // Every call answers `status` from now on (success restores normal work).
    void setFailure(std::optional<std::int32_t> status);
    // Fails only the next add (or update) with `status`.
    void failNextWrite(std::int32_t status) { nextWriteFailure_ = status; }
    size_t itemCount() const { return items_.size(); }

    // An item present before the program started: not recorded.
    void presetItem(const std::string& service, const std::string& account, std::string data);
    // The stored data, read without going through the program's calls.
    std::optional<std::string> storedData(const std::string& service, const std::string& account) const;

    // How an event names an item: "service=<service> account=<account>".
    static std::string describe(const std::string& service, const std::string& account);

private:
    // The status a scripted failure imposes on this call, if any.
    std::optional<std::int32_t> failure(bool isWrite);

    EventRecord& record_;
    std::map<std::pair<std::string, std::string>, std::string> items_;
    std::optional<std::int32_t> failure_;
    std::optional<std::int32_t> nextWriteFailure_;
};

}  // namespace lanterra::headless
