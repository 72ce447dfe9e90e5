#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Url.h"

namespace lanterra::platform {

// A URL taken apart for editing. Setting the user or the password
// percent-encodes every character the user-information part of RFC 3986 does
// not allow there ("@", "/", and ":" in the user name among them).
class UrlComponents {
public:
    // Nothing when `text` is not a URL reference.
    static std::optional<UrlComponents> parse(std::string_view text);

    std::optional<std::string> user() const;
    std::optional<std::string> password() const;
    void setUser(std::string_view user);
    void setPassword(std::string_view password);

    // The URL these components make; nothing if they make none: the empty
    // reference, or a user or password set on a reference with no authority
    // whose path does not start with "/" ("nas" would turn into the host).
    std::optional<Url> url() const;

private:
    explicit UrlComponents(std::string text) : text_(std::move(text)) {}
    // The text as parsed; edits are kept apart and applied by url(), so that
    // components left alone give back exactly this text.
    std::string text_;
    std::optional<std::string> user_;
    std::optional<std::string> password_;
};

}  // namespace lanterra::platform
