/*
 * Shows the About panel as a modal alert built from the bundle's information values and localised
 * strings. show() reads the version, build and notice, formats the informative text, attaches the
 * logo strip from makeAboutAccessoryView when the logo loads, and adds a second button only when a
 * callback is given. The second-button response runs that callback after the panel closes.
 */
#include "install/about/OrvaneAppAbout.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "install/about/AboutLogoButton.h"
#include "platform/windows/Alert.h"
#include "platform/windows/LayoutConstraint.h"
#include "platform/runtime/Platform.h"
#include "platform/text/Text.h"

namespace lanterra::OrvaneAppAbout {

namespace {

std::string L(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

std::string LF(const std::string& key, const std::vector<std::string>& arguments) {
    return platform::formatString(L(key), arguments);
}

// The bundle information value under key, or fallback when the key is absent.
std::string infoString(const std::string& key, const std::string& fallback) {
    return platform::current().mainBundle().infoDictionaryValue(key).value_or(fallback);
}

// The logo strip: the "AppsLogo" picture scaled to the logo height, as a
// button centred in a container with a margin above and below. Nothing when
// the bundle has no readable logo.
std::shared_ptr<platform::View> makeAboutAccessoryView(const platform::Url& introURL) {
    auto& platform = platform::current();
    const auto resource = platform.mainBundle().urlForResource("AppsLogo", "png");
    if (!resource) return nullptr;
    const auto loaded = platform.imageLibrary().imageWithContentsOfFile(resource->path());
    if (!loaded) return nullptr;

    // A picture without height is drawn 34 times its width rather than
    // divided by zero.
    const double scale = logoHeight / std::max(loaded->size.height, 1.0);
    // The width keeps the aspect ratio: a 200 by 100 picture gives scale 0.34 and a 68-point-wide
    // logo.
    const double logoWidth = loaded->size.width * scale;
    const platform::Image logo = platform.imageLibrary().imageDrawnAtSize(*loaded, {logoWidth, logoHeight});

    // The container is the logo's width and 34 + 2 × 4 = 42 high, leaving the margin above and
    // below.
    auto container = platform::View::make(platform::Rect::make(0, 0, logoWidth, logoHeight + 2 * logoMargin));
    auto button = AboutLogoButton::make(introURL, logo);
    // Autoresizing constraints are turned off so that only the constraints below place the button.
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(button);
    platform::LayoutConstraint::activateConstraints({
        platform::constraintEqualToAnchor(button->centerXAnchor(), container->centerXAnchor()),
        platform::constraintEqualToAnchor(button->topAnchor(), container->topAnchor(), logoMargin),
        platform::constraintEqualToAnchor(button->bottomAnchor(), container->bottomAnchor(), -logoMargin),
        platform::constraintEqualToConstant(button->widthAnchor(), logoWidth),
        platform::constraintEqualToConstant(button->heightAnchor(), logoHeight),
    });
    return container;
}

}  // namespace

void show(const std::string& appName, const platform::Url& introURL, std::function<void()> checkForUpdates) {
    // A missing version or build shows as ?, and a missing notice adds nothing.
    const std::string version = infoString("CFBundleShortVersionString", "?");
    const std::string build = infoString("CFBundleVersion", "?");
    const std::string notice = infoString("NSHumanReadableCopyright", "");

    std::string informative = LF("about.format", {version, build});
    // The notice follows after a blank line.
    if (!notice.empty()) informative += "\n\n" + notice;

    auto alert = platform::Alert::make();
    alert->setMessageText(appName);
    alert->setInformativeText(informative);
    alert->setAlertStyle(platform::AlertStyle::informational);
    // Without a readable logo the alert has no accessory view.
    if (auto accessory = makeAboutAccessoryView(introURL)) alert->setAccessoryView(accessory);
    alert->addButtonWithTitle(L("button.ok"));
    if (checkForUpdates) alert->addButtonWithTitle(L("about.check_updates"));

    const platform::ModalResponse response = alert->runModal();
    // The callback is tested again so an empty one is never called.
    if (response == platform::ModalResponseCode::alertSecondButtonReturn && checkForUpdates) checkForUpdates();
}

}  // namespace lanterra::OrvaneAppAbout
