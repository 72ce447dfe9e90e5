/*
 * Builds a modal alert in its own 420 by 150 titled window and keeps its buttons in the order
 * added. Each button's tag is the response it answers, and buttonForResponse looks a button up by
 * that tag. runModal hands the alert to the current window server.
 */
#include "platform/windows/Alert.h"

#include "platform/runtime/Platform.h"

namespace lanterra::platform {

namespace {
bool isCancelTitle(const std::string& title) { return title == "Cancel" || title == "キャンセル"; }
}  // namespace

Alert::Alert() : window_(Window::make(Rect::make(0, 0, 420, 150), WindowStyleMask::titled)) {}

std::shared_ptr<Button> Alert::addButtonWithTitle(std::string title) {
    auto button = std::make_shared<Button>();
    button->setTitle(title);
    // With two buttons already added, the next gets 1002.
    button->setTag(ModalResponseCode::alertFirstButtonReturn + static_cast<long>(buttons_.size()));
    // Only the first button takes Return. Escape goes to a later button with a cancel title; if
    // the first button has such a title, it still gets Return.
    if (buttons_.empty()) button->setKeyEquivalent("\r");
    else if (isCancelTitle(title)) button->setKeyEquivalent("\x1b");
    buttons_.push_back(button);
    return button;
}

std::shared_ptr<Button> Alert::buttonForResponse(ModalResponse response) const {
    for (const auto& button : buttons_)
        if (button->tag() == response) return button;
    return nullptr;
}

ModalResponse Alert::runModal() {
    // Kept alive while it runs, whoever else lets go of it.
    auto self = std::static_pointer_cast<Alert>(shared_from_this());
    // The shared_ptr self keeps the alert alive until runModal returns.
    return current().windowServer().runModal(self);
}

}  // namespace lanterra::platform
