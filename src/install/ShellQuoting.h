#pragma once

#include <string>

namespace lanterra {

// `text` as one operand of a shell command line: wrapped in single quotes,
// each single quote inside replaced by quote, backslash, quote, quote. The
// shell takes every other byte (spaces, "$", backticks, newlines) literally.
std::string shellSingleQuote(const std::string& text);

// `path` as a command word: as it stands when it holds only letters, digits
// and "/._+-", which the shell never reads specially; otherwise quoted.
std::string shellCommandWord(const std::string& path);

}  // namespace lanterra
