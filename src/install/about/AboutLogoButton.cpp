/*
 * Builds the About panel's logo button, sized to its image, whose action is a named selector it
 * answers itself: make() sets the button as its own target, so a click reaches performAction,
 * which opens the stored introduction URL.
 */
#include "install/about/AboutLogoButton.h"

#include "platform/runtime/Platform.h"

namespace lanterra {

namespace {
const platform::Selector kOpenIntroPage = "openIntroPage";
}

AboutLogoButton::AboutLogoButton(platform::Url introURL, const platform::Image& image)
    : Button(platform::Rect::make(0, 0, image.size.width, image.size.height)), introURL_(std::move(introURL)) {
    setBezelStyle(platform::BezelStyle::shadowlessSquare);
    setBordered(false);
    setImagePosition(platform::ImagePosition::imageOnly);
    setImage(image);
    setAction(kOpenIntroPage);
    setToolTip(platform::current().mainBundle().localizedString("about.open_intro"));
    setButtonType(platform::ButtonType::momentaryChange);
}

std::shared_ptr<AboutLogoButton> AboutLogoButton::make(platform::Url introURL, const platform::Image& image) {
    auto button = std::make_shared<AboutLogoButton>(std::move(introURL), image);
    // Held weakly as a target, so it does not keep itself alive.
    button->setTarget(button);
    return button;
}

// The whole bounds show the pointing-hand cursor, marking the logo as a link.
void AboutLogoButton::resetCursorRects() { addCursorRect(bounds(), platform::Cursor::pointingHand); }

void AboutLogoButton::openIntroPage() { platform::current().workspace().openURL(introURL_); }

bool AboutLogoButton::performAction(const platform::Selector& action, platform::Object* /*sender*/) {
    // Returning false reports any other action as not handled here.
    if (action != kOpenIntroPage) return false;
    openIntroPage();
    return true;
}

}  // namespace lanterra
