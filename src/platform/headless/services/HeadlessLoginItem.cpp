/*
 * Registering and unregistering share one step that records the request and then moves the status
 * only when the test set no error for it.
 */
#include "platform/headless/services/HeadlessLoginItem.h"

#include <string>

namespace lanterra::headless {

std::optional<platform::Error> HeadlessLoginItem::change(const char* kind,
                                                         const std::optional<platform::Error>& error,
                                                         platform::LoginItemStatus statusAfter) {
    // The event detail is the error's code as a decimal number, or "ok".
    record_.record(kind, error ? std::to_string(error->code) : "ok");
    if (!error) status_ = statusAfter;
    return error;
}

std::optional<platform::Error> HeadlessLoginItem::registerItem() {
    return change("loginItem.register", registerError_, platform::LoginItemStatus::enabled);
}

std::optional<platform::Error> HeadlessLoginItem::unregisterItem() {
    return change("loginItem.unregister", unregisterError_, platform::LoginItemStatus::notRegistered);
}

}  // namespace lanterra::headless
