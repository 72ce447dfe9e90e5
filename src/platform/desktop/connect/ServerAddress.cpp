/*
 * Turns what the user typed into a share URL, and turns a URL into a form without its password by
 * editing its user-info part with Boost.URL.
 */
#include "platform/desktop/connect/ServerAddress.h"

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include "platform/text/Text.h"
#include "platform/desktop/mounts/ShareMountRequest.h"

namespace lanterra::desktop {

namespace urls = boost::urls;

std::optional<platform::Url> ServerAddress::shareUrl(const std::string& typed) {
    std::string text = platform::trimmingWhitespaceAndNewlines(typed);
    if (text.empty()) return std::nullopt;
    if (text.find("://") == std::string::npos) text = "smb://" + text;
    auto url = platform::Url::parse(text);
    // Text that does not parse, and a URL that shareMountRequest turns down, both give nothing.
    if (!url || !shareMountRequest(*url)) return std::nullopt;
    return url;
}

std::string ServerAddress::withoutPassword(const platform::Url& url) {
    auto parsed = urls::parse_uri_reference(url.string());
    // A string Boost.URL cannot parse is returned as it is.
    if (!parsed) return url.string();
    urls::url uri = *parsed;
    uri.remove_password();
    // "user:@host" would keep the colon of an empty password.
    if (uri.has_userinfo() && uri.user().empty() && !uri.has_password()) uri.remove_userinfo();
    return std::string(uri.buffer());
}

}  // namespace lanterra::desktop
