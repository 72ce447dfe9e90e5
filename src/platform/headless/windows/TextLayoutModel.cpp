#include "platform/headless/windows/TextLayoutModel.h"

#include <vector>

namespace lanterra::headless {

namespace {

// The code points of UTF-8 text; a byte that starts no valid sequence
// counts as one character.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

bool isWide(char32_t point) { return point >= 0x1100; }

// Lines of one paragraph (no line feed in it).
int paragraphLines(const std::vector<char32_t>& paragraph, double fontSize, double width) {
    const double narrow = fontSize / 2;
    int lines = 1;
    double used = 0;
    double word = 0;  // the narrow word being read, not yet placed
    auto place = [&](double advance) {
        if (used > 0 && used + advance > width) {
            ++lines;
            used = 0;
        }
        // A piece longer than a whole line takes as many lines as it needs.
        while (advance > width && width > 0) {
            advance -= width;
            ++lines;
        }
        used += advance;
    };
    for (char32_t point : paragraph) {
        if (point == U' ') {
            place(word);
            word = 0;
            if (used > 0) used += narrow;
        } else if (isWide(point)) {
            place(word);
            word = 0;
            place(fontSize);
        } else {
            word += narrow;
        }
    }
    place(word);
    return lines;
}

}  // namespace

int TextLayoutModel::lineCount(std::string_view text, double fontSize, double width) {
    int lines = 0;
    std::vector<char32_t> paragraph;
    for (char32_t point : codePoints(text)) {
        if (point == U'\n') {
            lines += paragraphLines(paragraph, fontSize, width);
            paragraph.clear();
        } else {
            paragraph.push_back(point);
        }
    }
    return lines + paragraphLines(paragraph, fontSize, width);
}

}  // namespace lanterra::headless
