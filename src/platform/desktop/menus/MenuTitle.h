#pragma once

#include <string>

#include <QString>

namespace lanterra::desktop {

// An item's title as every menu of the program shows it, whoever draws the
// menu: a tab shows as a space and every other invisible or
// direction-changing character as U+FFFD (a file name could otherwise draw a
// fake second item or show its extension reversed), and a long title (a file
// name may take 255 bytes) is shortened in the middle so that no menu grows
// as wide as the screen. The caller still escapes its own mnemonic mark.
QString shownMenuTitle(const std::string& title);

}  // namespace lanterra::desktop
