#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lanterra::platform {

// An RFC 3986 URL reference: absolute (smb://host/Share, file:///Volumes/x/)
// or relative ("nas"). Kept as its encoded text; the accessors decode.
class Url {
public:
    // Parses `text` as a URL reference. Nothing for text that is not one
    // (the empty string, spaces, unbalanced brackets, ...).
    static std::optional<Url> parse(std::string_view text);

    // The file URL for an absolute file-system path (a path without a
    // leading "/" is taken from the root). The path is raw bytes, not
    // necessarily UTF-8; every byte survives the round trip through path().
    // A directory URL ends with "/" (never two).
    static Url fileUrl(std::string_view path, bool isDirectory = false);
    // The file URL of the item `name` (raw bytes, one path segment) inside
    // the directory `directory`, a file URL. The same URL as fileUrl() of the
    // joined path, without encoding the directory's path again: listing a
    // directory makes one of these per child.
    static Url fileUrlInDirectory(const Url& directory, std::string_view name, bool isDirectory = false);

    // The encoded text of the whole URL.
    const std::string& string() const { return text_; }

    std::string scheme() const;
    bool isFileUrl() const;
    // The host, percent-decoded; nothing when there is no authority or the
    // host is empty.
    std::optional<std::string> host() const;
    std::optional<std::string> user() const;
    std::optional<std::string> password() const;
    std::optional<int> port() const;

    // The percent-decoded path with a trailing "/" removed ("/" stays "/").
    std::string path() const;
    // The last segment of the decoded path, a trailing "/" ignored; "" for an
    // empty path and "/" for the path "/".
    std::string lastPathComponent() const;
    // True when the path ends with "/".
    bool hasDirectoryPath() const;
    // This URL with `component` added as one more path segment.
    Url appendingPathComponent(std::string_view component, bool isDirectory = false) const;

    bool operator==(const Url& other) const { return text_ == other.text_; }

private:
    explicit Url(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace lanterra::platform
