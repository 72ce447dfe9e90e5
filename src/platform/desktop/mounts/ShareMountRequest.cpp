#include "platform/desktop/mounts/ShareMountRequest.h"

#include <boost/url.hpp>

#include "platform/desktop/mounts/MountClassification.h"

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

}  // namespace

bool isShareScheme(const std::string& scheme) { return isNetworkGvfsScheme(scheme); }

std::optional<ShareMountRequest> shareMountRequest(const platform::Url& url) {
    auto parsed = urls::parse_uri(url.string());
    if (!parsed) return std::nullopt;
    urls::url uri = *parsed;
    uri.normalize_scheme();
    if (!isShareScheme(std::string(uri.scheme())) || uri.host().empty()) return std::nullopt;

    ShareMountRequest request;
    request.server = uri.host();
    if (uri.has_password()) request.password = uri.password();
    // An empty user name ("smb://:secret@nas/...") counts as none.
    if (uri.has_userinfo() && !uri.user().empty()) request.user = uri.user();
    if (uri.scheme() == "smb") splitDomain(request);

    uri.remove_userinfo();
    request.displayUri = uri.buffer();
    if (request.user) uri.set_encoded_userinfo(gioUserInfo(request));
    request.gioUri = uri.buffer();
    return request;
}

}  // namespace lanterra::desktop
