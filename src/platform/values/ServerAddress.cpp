#include "platform/values/ServerAddress.h"

#include <boost/url.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/text/Text.h"

namespace lanterra::platform {

namespace urls = boost::urls;

namespace {

// isFileSharingScheme compares against these exactly, so callers pass the scheme in lower case.
constexpr std::string_view fileSharingSchemes[] = {
    "smb", "afp", "nfs", "sftp", "ssh", "ftp", "ftps", "dav", "davs",
};

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

std::string lowercased(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The length of the scheme the text starts with (RFC 3986: a letter, then
// letters, digits, "+", "-" or "."; followed by ":"), or 0 when it starts
// with none.
std::size_t schemeLength(std::string_view text) {
    if (text.empty() || !isAsciiLetter(text.front())) return 0;
    std::size_t length = 1;
    while (length < text.size()) {
        const char c = text[length];
        if (c == ':') return length;
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return 0;
        ++length;
    }
    return 0;
}

// Whether what follows the colon at `colon` is a port ("nas:4450",
// "nas:4450/Share") rather than the rest of a URL after its scheme.
bool portFollows(std::string_view text, std::size_t colon) {
    std::size_t end = colon + 1;
    while (end < text.size() && isAsciiDigit(text[end])) ++end;
    return end > colon + 1 && (end == text.size() || text[end] == '/');
}

// One part of the user information as typed, with every character it cannot
// hold as it is escaped. Escapes already there ("%40") stay as they are.
std::string escapedUserInfoPart(std::string_view typed) {
    constexpr auto allowed = urls::unreserved_chars + urls::sub_delim_chars;
    std::string escaped;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        // A "%" counts as an escape only when two hex digits follow it. A lone "%" or "%4" is
        // escaped itself, so the result never holds an invalid escape.
        const bool isEscape = c == '%' && i + 2 < typed.size() && isHexDigit(typed[i + 1]) && isHexDigit(typed[i + 2]);
        if (isEscape || allowed(c)) {
            escaped += c;
        } else {
            // Each character is encoded on its own, so a multibyte UTF-8 character turns into one
            // escape per byte.
            escaped += urls::encode(std::string_view(&c, 1), allowed);
        }
    }
    return escaped;
}

// The value() here relies on the argument coming from escapedUserInfoPart, where every "%" starts
// a valid escape.
std::string decoded(std::string_view escaped) { return urls::make_pct_string_view(escaped).value().decode(); }

std::optional<std::string> nonEmpty(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// Checks the server and port part of an authority: a server is there, and a
// port, when given, is a number from 1 to 65535.
std::optional<ServerAddressProblem> hostPortProblem(std::string_view hostPort) {
    // A bracketed IP literal keeps its brackets in the host: "[::1]:445" gives host "[::1]" and
    // port "445". Any other text splits at its first colon, so "a:b:c" gets the port "b:c", which
    // fails below as badPort.
    std::string_view host = hostPort;
    std::optional<std::string_view> port;
    if (!hostPort.empty() && hostPort.front() == '[') {
        const auto close = hostPort.find(']');
        if (close == std::string_view::npos) return ServerAddressProblem::notAUrl;
        host = hostPort.substr(0, close + 1);
        const std::string_view rest = hostPort.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return ServerAddressProblem::notAUrl;
            port = rest.substr(1);
        }
    } else if (const auto colon = hostPort.find(':'); colon != std::string_view::npos) {
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
    }
    if (host.empty()) return ServerAddressProblem::noServer;
    if (port) {
        int number = 0;
        // from_chars accepts no "+" and reports overflow as an error, and a negative number fails
        // the range check. So "+1", "99999999999" and "-5" all give badPort, and so does the empty
        // port of "nas:".
        const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), number);
        if (port->empty() || error != std::errc() || end != port->data() + port->size() || number < 1 ||
            number > 65535) {
            return ServerAddressProblem::badPort;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string localizationKey(ServerAddressProblem problem) {
    switch (problem) {
        case ServerAddressProblem::empty: return "server.address.problem.empty";
        case ServerAddressProblem::noScheme: return "server.address.problem.no_scheme";
        case ServerAddressProblem::unsupportedScheme: return "server.address.problem.unsupported_scheme";
        case ServerAddressProblem::noServer: return "server.address.problem.no_server";
        case ServerAddressProblem::badPort: return "server.address.problem.bad_port";
        case ServerAddressProblem::notAUrl: return "server.address.problem.not_a_url";
    }
    // This is reached only for a value outside the named enumerators.
    return "server.address.problem.not_a_url";
}

bool isFileSharingScheme(std::string_view scheme) {
    return std::find(std::begin(fileSharingSchemes), std::end(fileSharingSchemes), scheme) !=
           std::end(fileSharingSchemes);
}

ServerAddress::Parsed ServerAddress::parse(std::string_view typed, BareServer bareServer) {
    std::string text = trimmingWhitespaceAndNewlines(typed);
    if (text.empty()) return ServerAddressProblem::empty;

    std::size_t schemeEnd = schemeLength(text);
    // In "nas:4450", "nas" looks like a scheme followed by a port. A real file-sharing scheme such
    // as "sftp:22" is not read that way; it fails later with noServer because "://" is missing.
    const bool serverWithPort =
        schemeEnd > 0 && portFollows(text, schemeEnd) && !isFileSharingScheme(lowercased(text.substr(0, schemeEnd)));
    if (schemeEnd == 0 || serverWithPort) {
        if (bareServer == BareServer::refused) return ServerAddressProblem::noScheme;
        text = "smb://" + text;
        schemeEnd = 3;
    }
    const std::string scheme = lowercased(std::string_view(text).substr(0, schemeEnd));
    if (!isFileSharingScheme(scheme)) return ServerAddressProblem::unsupportedScheme;
    // "smb:/nas" and "smb:nas" stop here with noServer.
    if (text.compare(schemeEnd, 3, "://") != 0) return ServerAddressProblem::noServer;

    // The authority runs to the first "/", "?" or "#"; its user information
    // to the last "@" in it.
    const std::string_view afterScheme = std::string_view(text).substr(schemeEnd + 3);
    // find_first_of returns npos when there is no "/", "?" or "#", and min turns that into the
    // whole rest. For "u@x@nas:445/S", the authority is "u@x@nas:445" and hostPort is "nas:445".
    const std::size_t authorityEnd = std::min(afterScheme.find_first_of("/?#"), afterScheme.size());
    const std::string_view authority = afterScheme.substr(0, authorityEnd);
    const std::string_view rest = afterScheme.substr(authorityEnd);
    const std::size_t at = authority.rfind('@');
    const std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (auto problem = hostPortProblem(hostPort)) return *problem;

    std::optional<std::string> user;
    std::optional<std::string> password;
    std::string userInfo;
    if (at != std::string_view::npos) {
        const std::string_view typedInfo = authority.substr(0, at);
        // The user name ends at the first colon, so a password may itself hold colons.
        const std::size_t colon = typedInfo.find(':');
        const std::string escapedUser = escapedUserInfoPart(typedInfo.substr(0, colon));
        // An empty user, as in "@nas" or ":pw@nas", becomes no user at all.
        user = nonEmpty(decoded(escapedUser));
        if (colon != std::string_view::npos) password = nonEmpty(decoded(escapedUserInfoPart(typedInfo.substr(colon + 1))));
        // The password never enters a Url. Without a user name there is no user information, even
        // when a password was typed.
        if (user) userInfo = escapedUser + "@";
    }

    // rest is copied as typed, so a space in the path makes the parses below fail with notAUrl.
    const std::string withoutUser = scheme + "://" + std::string(hostPort) + std::string(rest);
    auto shareUrl = Url::parse(withoutUser);
    // parse_uri also requires an absolute URI, which Url::parse alone does not.
    if (!shareUrl || !urls::parse_uri(withoutUser)) return ServerAddressProblem::notAUrl;
    auto withUser = Url::parse(scheme + "://" + userInfo + std::string(hostPort) + std::string(rest));
    if (!withUser) return ServerAddressProblem::notAUrl;
    return ServerAddress(std::move(*shareUrl), std::move(*withUser), std::move(user), std::move(password));
}

std::optional<ServerAddress> ServerAddress::from(std::string_view text, BareServer bareServer) {
    auto parsed = parse(text, bareServer);
    // The problem is dropped; callers that need it use parse().
    if (auto* address = std::get_if<ServerAddress>(&parsed)) return std::move(*address);
    return std::nullopt;
}

}  // namespace lanterra::platform
