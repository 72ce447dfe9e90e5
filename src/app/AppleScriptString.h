#pragma once

#include <string>

namespace lanterra {

// `text` as an AppleScript string literal: in double quotes, with each
// backslash and double quote inside escaped by a backslash, so that the
// script reads back exactly `text` and nothing of it as script.
std::string appleScriptStringLiteral(const std::string& text);

}  // namespace lanterra
