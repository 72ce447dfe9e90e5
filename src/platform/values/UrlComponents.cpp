#include "platform/values/UrlComponents.h"

#include <boost/url.hpp>

namespace lanterra::platform {

namespace urls = boost::urls;

std::optional<UrlComponents> UrlComponents::parse(std::string_view text) {
    if (!urls::parse_uri_reference(text)) return std::nullopt;
    return UrlComponents(std::string(text));
}

std::optional<std::string> UrlComponents::user() const {
    if (user_) return user_;
    auto url = urls::parse_uri_reference(text_).value();
    if (!url.has_userinfo()) return std::nullopt;
    return url.user();
}

std::optional<std::string> UrlComponents::password() const {
    if (password_) return password_;
    auto url = urls::parse_uri_reference(text_).value();
    if (!url.has_password()) return std::nullopt;
    return url.password();
}

void UrlComponents::setUser(std::string_view user) { user_ = std::string(user); }

void UrlComponents::setPassword(std::string_view password) { password_ = std::string(password); }

std::optional<Url> UrlComponents::url() const {
    if (!user_ && !password_) return Url::parse(text_);

    urls::url url(urls::parse_uri_reference(text_).value());
    if (!url.has_authority() && !url.encoded_path().empty() && !url.is_path_absolute()) {
        // Adding user information adds an authority, and the leading
        // segment would then be read as the host.
        return std::nullopt;
    }
    // The library escapes everything the user-information part does not
    // allow: "@", "/", "%" and, in the user name, ":" (which would end it).
    if (user_) url.set_user(*user_);
    if (password_) url.set_password(*password_);
    return Url::parse(url.buffer());
}

}  // namespace lanterra::platform
