#pragma once

#include <string_view>

namespace lanterra::headless {

// How text is laid out on the screen nobody sees: a simple, predictable
// model so tests can tell how many lines a text takes. Each character is
// half the font size wide, a CJK character (or any other wide one) the full
// size; lines break at spaces, between wide characters, inside a word only
// when it is longer than a line, and at every line feed; a line is 1.2 times
// the font size high.
class TextLayoutModel {
public:
    static int lineCount(std::string_view text, double fontSize, double width);
    static double lineHeight(double fontSize) { return fontSize * 1.2; }
};

}  // namespace lanterra::headless
