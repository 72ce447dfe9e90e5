#include "platform/desktop/mounts/ShareMountRequest.h"

#include <boost/url.hpp>

namespace lanterra::desktop {

namespace urls = boost::urls;

namespace {

// The separators Windows and Samba accept between a domain and a user name.
constexpr std::string_view domainSeparators = ";\\";

void splitDomain(ShareMountRequest& request) {
    if (!request.user) return;
    const std::string& user = *request.user;
    auto separator = user.find_first_of(domainSeparators);
    if (separator == std::string::npos) return;
    request.domain = user.substr(0, separator);
    request.user = user.substr(separator + 1);
}

// The user information for GIO: the user name alone, encoded.
std::string gioUserInfo(const ShareMountRequest& request) {
    constexpr auto userChars = urls::unreserved_chars + urls::sub_delim_chars;
    std::string text;
    if (request.domain) text += urls::encode(*request.domain, userChars - ';') + ";";
    text += urls::encode(*request.user, userChars - ';');
    return text;
}

// The URIs of `request` for the share at `url` (without user information).
void setUris(ShareMountRequest& request, const platform::Url& url) {
    request.displayUri = url.string();
    urls::url uri(urls::parse_uri(request.displayUri).value());
    if (request.user) uri.set_encoded_userinfo(gioUserInfo(request));
    request.gioUri = uri.buffer();
}

// The server as GVfs names it in its own prompts: the host, with the port
// after a colon when the address gives one ("127.0.0.1:2121", "[::1]:22").
std::string serverName(const platform::Url& url) {
    std::string host = url.host().value_or(std::string());
    const std::optional<int> port = url.port();
    if (!port) return host;
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return host + ":" + std::to_string(*port);
}

}  // namespace

ShareMountRequest shareMountRequest(const platform::ServerAddress& address) {
    ShareMountRequest request;
    request.server = serverName(address.shareUrl());
    request.user = address.user();
    request.password = address.password();
    if (address.scheme() == "smb") splitDomain(request);
    setUris(request, address.shareUrl());
    return request;
}

ShareMountRequest shareMountRequest(const platform::MountRequest& mount) {
    ShareMountRequest request;
    request.server = serverName(mount.url);
    if (!mount.user.empty()) request.user = mount.user;
    request.passwordItem = mount.passwordItem;
    request.showsFailure = mount.showsFailure;
    if (mount.url.scheme() == "smb") splitDomain(request);
    setUris(request, mount.url);
    return request;
}

}  // namespace lanterra::desktop
