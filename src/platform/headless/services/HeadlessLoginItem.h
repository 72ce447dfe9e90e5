#pragma once

// The login-item service as a test sets it up: its status, and the errors
// registering or unregistering answers. Every change asked for is recorded.

#include <optional>

#include "platform/services/LoginItemService.h"
#include "platform/headless/EventRecord.h"

namespace lanterra::headless {

class HeadlessLoginItem final : public platform::LoginItemService {
public:
    explicit HeadlessLoginItem(EventRecord& record) : record_(record) {}

    platform::LoginItemStatus status() const override { return status_; }
    // Records "loginItem.register" ("ok" or the error's code) and, when no
    // error is set, makes the status enabled.
    std::optional<platform::Error> registerItem() override;
    // Records "loginItem.unregister" likewise and, when no error is set,
    // makes the status not registered.
    std::optional<platform::Error> unregisterItem() override;

    void setStatus(platform::LoginItemStatus status) { status_ = status; }
    void setRegisterError(std::optional<platform::Error> error) { registerError_ = std::move(error); }
    void setUnregisterError(std::optional<platform::Error> error) { unregisterError_ = std::move(error); }

private:
    std::optional<platform::Error> change(const char* kind, const std::optional<platform::Error>& error,
                                          platform::LoginItemStatus statusAfter);

    EventRecord& record_;
    platform::LoginItemStatus status_ = platform::LoginItemStatus::notRegistered;
    std::optional<platform::Error> registerError_;
    std::optional<platform::Error> unregisterError_;
};

}  // namespace lanterra::headless
