#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lanterra::platform {

// A table of localised texts read from a strings file:
//     /* comment */
//     "menu.about" = "About Lanterra";
// Keys and values are double-quoted UTF-8 with the escapes \" \\ \n \t \r
// (any other escaped character stands for itself); later keys replace earlier ones.
class StringTable {
public:
    // Parses `text`; lines that do not follow the format are skipped.
    static StringTable parse(std::string_view text);
    // Reads and parses the file at `path`; an empty table when it cannot be read.
    static StringTable load(const std::string& path);

    std::optional<std::string> text(const std::string& key) const;
    void set(std::string key, std::string text) { texts_[std::move(key)] = std::move(text); }
    bool empty() const { return texts_.empty(); }
    size_t size() const { return texts_.size(); }

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace lanterra::platform
