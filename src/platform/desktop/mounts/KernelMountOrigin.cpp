/*
 * Turns a kernel mount table line for an SMB, NFS or SSHFS mount into the URL of the share it came
 * from, or nothing for other file systems or a source it cannot parse. kernelMountOrigin picks a
 * parser by file system type. Each parser splits the mount source into host, path and, for SMB and
 * SSHFS, user. url() then rejects a host with unexpected characters and percent-encodes the user
 * and path, so an "@", ":" or "?" in them stays inside its own field.
 */
#include "platform/desktop/mounts/KernelMountOrigin.h"

#include <string_view>

namespace lanterra::desktop {

namespace {

// The characters a URL may carry in any part without percent-encoding.
bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Percent-encodes all but unreserved characters (and "/" when `keepSlashes`).
std::string percentEncoded(std::string_view text, bool keepSlashes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        if (isUnreserved(c) || (keepSlashes && c == '/')) {
            encoded += c;
        } else {
            // Going through unsigned char makes bytes of 0x80 and above give hex digits 8 to F
            // rather than a negative index; a space (0x20) becomes "%20".
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

// The host as a URL writes it: a name or IPv4 address as it is, an IPv6
// address in brackets (given with or without them); nothing for any other
// text, which could change what the URL names.
std::optional<std::string> urlHost(std::string_view host) {
    // Stripping the brackets first means "[::1]" and "::1" are checked alike and both come out
    // with one pair of brackets.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return std::nullopt;
    // Any colon marks an IPv6 address, which may hold only hex digits, colons and dots (for an
    // embedded IPv4 tail). A name may hold unreserved characters but not "~".
    const bool isIpv6 = host.find(':') != std::string_view::npos;
    for (const char c : host) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        const bool allowed = isIpv6 ? (hex || c == ':' || c == '.') : (isUnreserved(c) && c != '~');
        if (!allowed) return std::nullopt;
    }
    return isIpv6 ? "[" + std::string(host) + "]" : std::string(host);
}

// The value of the option `name` in a comma-separated option list.
std::optional<std::string_view> optionValue(std::string_view options, std::string_view name) {
    while (!options.empty()) {
        const auto comma = options.find(',');
        const std::string_view option = options.substr(0, comma);
        // The name must be followed by "=", so looking for "user" does not match "username=bob".
        // With "rw,username=bob", "username" gives "bob".
        if (option.size() > name.size() && option.substr(0, name.size()) == name && option[name.size()] == '=')
            return option.substr(name.size() + 1);
        if (comma == std::string_view::npos) break;
        options.remove_prefix(comma + 1);
    }
    return std::nullopt;
}

std::optional<std::string_view> smbUser(const MountEntry& entry) {
    // Super options are searched before mount options, and "username" before "user" in each; an
    // empty value is passed over.
    for (const std::string_view options : {std::string_view(entry.superOptions), std::string_view(entry.mountOptions)})
        for (const std::string_view name : {"username", "user"})
            if (auto user = optionValue(options, name); user && !user->empty()) return user;
    return std::nullopt;
}

std::optional<std::string> url(std::string_view scheme, std::optional<std::string_view> user, std::string_view host,
                               std::string_view path) {
    const auto urlHostText = urlHost(host);
    if (!urlHostText) return std::nullopt;
    std::string text(scheme);
    text += "://";
    if (user && !user->empty()) text += percentEncoded(*user, false) + "@";
    text += *urlHostText;
    // A path without a leading slash gets one, so host and path never run together.
    text += path.empty() || path.front() != '/' ? "/" : "";
    text += percentEncoded(path, true);
    return text;
}

// "//server/share[/folder]".
std::optional<std::string> smbOrigin(const MountEntry& entry) {
    std::string_view source = entry.source;
    if (source.substr(0, 2) != "//") return std::nullopt;
    source.remove_prefix(2);
    const auto slash = source.find('/');
    // A share name is required: "//nas" and "//nas/" give nothing, while "//nas/public/docs" gives
    // host "nas" and path "/public/docs".
    if (slash == std::string_view::npos || slash + 1 == source.size()) return std::nullopt;
    return url("smb", smbUser(entry), source.substr(0, slash), source.substr(slash));
}

// "server:/export", "[2001:db8::1]:/export".
std::optional<std::string> nfsOrigin(const MountEntry& entry) {
    const std::string_view source = entry.source;
    // Searching for ":/" rather than ":" skips the colons inside a bracketed IPv6 host. A
    // separator at 0 would mean an empty host.
    const auto separator = source.find(":/");
    if (separator == std::string_view::npos || separator == 0) return std::nullopt;
    // Starting one past the separator keeps the path's leading slash.
    return url("nfs", std::nullopt, source.substr(0, separator), source.substr(separator + 1));
}

// "[user@]host:path", the host maybe a bracketed IPv6 address.
std::optional<std::string> sshfsOrigin(const MountEntry& entry) {
    std::string_view source = entry.source;
    std::optional<std::string_view> user;
    if (const auto at = source.find('@'); at != std::string_view::npos) {
        user = source.substr(0, at);
        source.remove_prefix(at + 1);
    }
    std::size_t colon = std::string_view::npos;
    // For a bracketed host, the colon must come right after "]"; otherwise the first colon ends
    // the host.
    if (!source.empty() && source.front() == '[') {
        const auto closing = source.find(']');
        if (closing != std::string_view::npos && closing + 1 < source.size() && source[closing + 1] == ':')
            colon = closing + 1;
    } else {
        colon = source.find(':');
    }
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view path = source.substr(colon + 1);
    // A path relative to the remote home: the server itself.
    return url("sftp", user, source.substr(0, colon), !path.empty() && path.front() == '/' ? path : "/");
}

}  // namespace

std::optional<std::string> kernelMountOrigin(const MountEntry& entry) {
    if (entry.fsType == "cifs" || entry.fsType == "smb3") return smbOrigin(entry);
    if (entry.fsType == "nfs" || entry.fsType == "nfs4") return nfsOrigin(entry);
    if (entry.fsType == "fuse.sshfs") return sshfsOrigin(entry);
    return std::nullopt;
}

}  // namespace lanterra::desktop
