#include "platform/desktop/menus/MenuTitle.h"

#include <algorithm>
#include <cstddef>

#include "platform/text/Text.h"

namespace lanterra::desktop {

namespace {

// The widest a title may be, in columns of the menu's font (about half a
// screen's width at common sizes).
constexpr std::size_t kMaximumTitleColumns = 60;

}  // namespace

QString shownMenuTitle(const std::string& title) {
    std::string spaced = title;
    std::replace(spaced.begin(), spaced.end(), '\t', ' ');
    return QString::fromStdString(
        platform::middleTruncated(platform::replacingInvisibleCharacters(spaced), kMaximumTitleColumns));
}

}  // namespace lanterra::desktop
