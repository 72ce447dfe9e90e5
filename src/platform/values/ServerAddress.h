#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/values/Url.h"

namespace lanterra::platform {

// Why a text is not the address of a share that can be mounted.
enum class ServerAddressProblem {
    empty,              // nothing but white space
    noScheme,           // "nas/Share" where a scheme is required
    unsupportedScheme,  // "http://nas", "javascript:alert(1)", "nas:abc"
    noServer,           // "smb:/nas/Share", "smb:///Share"
    badPort,            // "smb://nas:abc/Share", "smb://nas:99999"
    notAUrl,            // a space or another character that must be escaped
};

// The localisation key of the text that tells the user what is wrong and
// what to type instead: "server.address.problem.empty", ... It never
// repeats what was typed, which may hold a password.
std::string localizationKey(ServerAddressProblem problem);

// Whether `scheme` (lower case) names a file-sharing protocol a share can be
// mounted with: smb, afp, nfs, sftp, ssh, ftp, ftps, dav, davs.
bool isFileSharingScheme(std::string_view scheme);

// The address of a share as the user gives it, wherever it comes from (the
// Connect to Server dialog, the server dialog, a saved server, a recent
// server): a URL of a file-sharing scheme with a server.
//
// The user information ends at the last "@" of the authority, as GIO and
// web browsers read it, so a user name or password holding an unescaped "@"
// stays in the user information and never becomes part of the server; the
// user name ends at the first ":" of the user information. Escapes the user
// typed ("%40") are kept; characters the user information cannot hold as
// they are ("@", "#", a space, ...) are escaped.
class ServerAddress {
public:
    // How a text without a scheme ("nas", "nas/Share", "10.0.0.2:4450") is read.
    enum class BareServer {
        refused,  // it is no address
        smb,      // the server of an smb share: "nas" is smb://nas
    };
    using Parsed = std::variant<ServerAddress, ServerAddressProblem>;

    // Reads `text`, white space around it dropped.
    static Parsed parse(std::string_view text, BareServer bareServer = BareServer::refused);
    // The address, or nothing when `text` is not one.
    static std::optional<ServerAddress> from(std::string_view text, BareServer bareServer = BareServer::refused);

    // The address without any user information: what a mount is asked for
    // and what a message may name.
    const Url& shareUrl() const { return shareUrl_; }
    // The address with its user name but without the password: what may be
    // stored or shown.
    const Url& withoutPassword() const { return withoutPassword_; }

    // Lower case: "smb".
    std::string scheme() const { return shareUrl_.scheme(); }
    // The server, decoded.
    std::string host() const { return shareUrl_.host().value_or(std::string()); }
    // The user name and the password, decoded; an empty one is none.
    const std::optional<std::string>& user() const { return user_; }
    const std::optional<std::string>& password() const { return password_; }

private:
    ServerAddress(Url shareUrl, Url withoutPassword, std::optional<std::string> user,
                  std::optional<std::string> password)
        : shareUrl_(std::move(shareUrl)), withoutPassword_(std::move(withoutPassword)),
          user_(std::move(user)), password_(std::move(password)) {}

    Url shareUrl_;
    Url withoutPassword_;
    std::optional<std::string> user_;
    std::optional<std::string> password_;
};

}  // namespace lanterra::platform
