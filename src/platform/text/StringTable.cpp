#include "platform/text/StringTable.h"

#include <fstream>

namespace lanterra::platform {

namespace {

// Reads entries of the form  "key" = "value";  with comments and white space
// between them. An entry that does not follow the form is skipped up to the
// end of the line it starts on, and reading goes on from the next line.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;  // UTF-8 byte order mark
    }

    void readInto(std::map<std::string, std::string>& texts) {
        while (skipSpaceAndComments()) {
            const size_t entryStart = pos_;
            std::string key;
            std::string value;
            if (quoted(key) && skipSpaceAndComments() && expect('=') && skipSpaceAndComments() &&
                quoted(value) && skipSpaceAndComments() && expect(';')) {
                texts[std::move(key)] = std::move(value);
            } else {
                pos_ = entryStart;
                skipLine();
            }
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }

    // Moves past white space and comments. False at the end of the text.
    bool skipSpaceAndComments() {
        while (!atEnd()) {
            char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_).starts_with("//")) {
                skipLine();
            } else if (text_.substr(pos_).starts_with("/*")) {
                size_t close = text_.find("*/", pos_ + 2);
                pos_ = close == std::string_view::npos ? text_.size() : close + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    void skipLine() {
        size_t newline = text_.find('\n', pos_);
        pos_ = newline == std::string_view::npos ? text_.size() : newline + 1;
    }

    bool expect(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    // A double-quoted string with its escapes resolved.
    bool quoted(std::string& out) {
        if (!expect('"')) return false;
        while (!atEnd()) {
            char c = text_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) break;
            char escaped = text_[pos_++];
            switch (escaped) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                // \" and \\ stand for themselves, as does any other escaped character.
                default: out += escaped; break;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

StringTable StringTable::parse(std::string_view text) {
    StringTable table;
    Reader(text).readInto(table.texts_);
    return table;
}

StringTable StringTable::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::string text;
    char chunk[8192];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(file.gcount()));
    }
    if (file.bad()) return {};
    return parse(text);
}

std::optional<std::string> StringTable::text(const std::string& key) const {
    auto found = texts_.find(key);
    if (found == texts_.end()) return std::nullopt;
    return found->second;
}

}  // namespace lanterra::platform
