#include "platform/values/Url.h"

#include <boost/url.hpp>

#include <charconv>

namespace lanterra::platform {

namespace urls = boost::urls;

namespace {

// Characters that may stand unescaped in one path segment.
constexpr auto segmentChars = urls::pchars;
// Characters that may stand unescaped in a whole path: a segment's plus "/".
constexpr auto pathChars = urls::pchars + '/';

// The text was accepted when the Url was made, so parsing it again cannot fail.
urls::url_view view(const std::string& text) {
    return urls::parse_uri_reference(text).value();
}

// The encoded path without the one trailing "/" a directory URL carries;
// the root path "/" is kept as it is.
std::string_view withoutTrailingSlash(std::string_view encodedPath) {
    if (encodedPath.size() > 1 && encodedPath.back() == '/') encodedPath.remove_suffix(1);
    return encodedPath;
}

std::string decoded(std::string_view encoded) {
    // Every Url holds a valid reference, so its parts are valid escapes.
    return urls::make_pct_string_view(encoded).value().decode();
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    // The empty string is a valid relative reference to the grammar, but it
    // names nothing; a URL made from it would be useless to every caller.
    if (text.empty()) return std::nullopt;
    auto parsed = urls::parse_uri_reference(text);
    if (!parsed) return std::nullopt;
    return Url(std::string(text));
}

Url Url::fileUrl(std::string_view path, bool isDirectory) {
    std::string text = "file://";
    // A file URL always carries an absolute path.
    if (path.empty() || path.front() != '/') text += '/';
    text += urls::encode(path, pathChars);
    if (isDirectory && text.back() != '/') text += '/';
    return Url(std::move(text));
}

Url Url::fileUrlInDirectory(const Url& directory, std::string_view name, bool isDirectory) {
    const std::string_view base = directory.text_;
    const std::size_t encodedLength = urls::encoded_size(name, segmentChars);
    std::string text;
    text.reserve(base.size() + 1 + encodedLength + 1);
    text += base;
    if (text.back() != '/') text += '/';
    if (encodedLength == name.size()) {
        text += name;  // nothing to escape, the common case
    } else {
        const std::size_t start = text.size();
        text.resize(start + encodedLength);
        urls::encode(text.data() + start, encodedLength, name, segmentChars);
    }
    if (isDirectory) text += '/';
    return Url(std::move(text));
}

std::string Url::scheme() const { return std::string(view(text_).scheme()); }

bool Url::isFileUrl() const { return view(text_).scheme_id() == urls::scheme::file; }

std::optional<std::string> Url::host() const {
    auto url = view(text_);
    if (!url.has_authority()) return std::nullopt;
    // For an IP literal this drops the brackets: "[::1]" gives "::1".
    std::string host = url.host_address();
    if (host.empty()) return std::nullopt;
    return host;
}

std::optional<std::string> Url::user() const {
    auto url = view(text_);
    if (!url.has_userinfo()) return std::nullopt;
    return url.user();
}

std::optional<std::string> Url::password() const {
    auto url = view(text_);
    if (!url.has_password()) return std::nullopt;
    return url.password();
}

std::optional<int> Url::port() const {
    auto url = view(text_);
    if (!url.has_port()) return std::nullopt;
    // Parsed here rather than with port_number(), which wraps numbers that
    // do not fit in 16 bits instead of rejecting them.
    std::string_view digits = url.port();
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        number > 65535) {
        return std::nullopt;
    }
    return number;
}

std::string Url::path() const {
    return decoded(withoutTrailingSlash(view(text_).encoded_path()));
}

std::string Url::lastPathComponent() const {
    std::string_view path = withoutTrailingSlash(view(text_).encoded_path());
    if (path.empty() || path == "/") return std::string(path);
    // Split on the encoded text so that an escaped "%2F" stays inside its
    // segment instead of being taken for a separator.
    auto slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    return decoded(path);
}

bool Url::hasDirectoryPath() const {
    std::string_view path = view(text_).encoded_path();
    return !path.empty() && path.back() == '/';
}

Url Url::appendingPathComponent(std::string_view component, bool isDirectory) const {
    urls::url url(view(text_));
    std::string path(url.encoded_path());
    // Under an authority the path must start with "/" ("smb://nas" + "x"
    // is smb://nas/x); a relative path only needs a separator after a segment.
    if ((!path.empty() || url.has_authority()) && (path.empty() || path.back() != '/')) path += '/';
    path += urls::encode(component, segmentChars);
    if (isDirectory) path += '/';
    // The library keeps the query and fragment after the new path and
    // escapes what would otherwise be read differently (a ":" in a
    // leading relative segment).
    url.set_encoded_path(path);
    return Url(std::string(url.buffer()));
}

}  // namespace lanterra::platform
