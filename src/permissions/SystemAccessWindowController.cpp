/*
 * Shows the permissions window and keeps its rows current. showWindow builds a fresh window unless
 * one is visible: buildWindow sizes it from the measured intro text, and makeContentView stacks
 * the rows downward, with each request button aimed at this controller. Clicks come back through
 * performAction. requestAccess, the became-active observer and showWindow all end in
 * refreshStatuses, which updates every row and may close the window. window, rowViews and
 * shownMissing_ are replaced on each build, and the controller must be owned by a shared pointer
 * for shared_from_this().
 */
#include "permissions/SystemAccessWindowController.h"

#include <cmath>

#include "permissions/ConnectPermissionChecker.h"
#include "platform/runtime/Platform.h"

namespace lanterra {

using platform::Rect;

namespace {

constexpr double kWindowWidth = 620;
constexpr double kMargin = 20;
// Above the intro, between the intro and the first row, between rows, and
// the close button's strip at the bottom.
constexpr double kTopGap = 16;
constexpr double kIntroGap = 12;
constexpr double kRowGap = 6;
constexpr double kBottomStrip = 52;
constexpr double kRequestDelaySeconds = 0.5;
// Used both to measure the intro's height and to draw it, so the frame fits the text.
const platform::Font kIntroFont = platform::Font::systemFont(12);

std::string localized(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

}  // namespace

SystemAccessWindowController::~SystemAccessWindowController() = default;

// The observer and the delayed refresh hold only this weak pointer, so they do nothing once the
// controller is gone.
std::weak_ptr<SystemAccessWindowController> SystemAccessWindowController::weakSelf() {
    return std::static_pointer_cast<SystemAccessWindowController>(shared_from_this());
}

void SystemAccessWindowController::showIfNeededAtLaunch() {
    if (ConnectPermissionChecker::shouldShowAccessWindowAtLaunch()) showWindow();
}

void SystemAccessWindowController::showWindow() {
    auto& application = platform::current().application();
    // A window that exists but is not visible is dropped, and a new one is built.
    if (window && window->isVisible()) {
        // The refresh may close the window when everything is granted now;
        // bringing it forward then shows it again.
        refreshStatuses();
        window->makeKeyAndOrderFront(nullptr);
        application.activateIgnoringOtherApps(true);
        return;
    }
    buildWindow();
    window->makeKeyAndOrderFront(nullptr);
    application.activateIgnoringOtherApps(true);
    // Registered once per controller, although windows may be built many times.
    if (!activeObserver) {
        activeObserver = application.addDidBecomeActiveObserver([weak = weakSelf()] {
            if (auto self = weak.lock()) self->refreshStatuses();
        });
    }
    refreshStatuses();
}

void SystemAccessWindowController::buildWindow() {
    const std::string intro = localized("perm.window.intro");
    // For three kinds and an intro measured at 31.2, rounded up to 32: 32 + 16 + 12 + 3 × 64 + 2 ×
    // 6 + 52 = 316.
    const double introHeight =
        std::ceil(platform::current().windowServer().textHeight(intro, kIntroFont, contentWidth));
    const double rowCount = static_cast<double>(allConnectPermissionKinds.size());
    const double contentHeight = introHeight + kTopGap + kIntroGap + PermissionRowView::preferredHeight * rowCount +
                                 kRowGap * (rowCount - 1) + kBottomStrip;

    using namespace platform::WindowStyleMask;
    window = platform::Window::make(Rect::make(0, 0, kWindowWidth, contentHeight), titled | closable);
    window->setTitle(localized("perm.window.title"));
    window->center();
    // As delegate, the controller receives windowWillClose.
    window->setDelegate(std::static_pointer_cast<SystemAccessWindowController>(shared_from_this()));
    window->setContentView(makeContentView(introHeight, contentHeight));
}

std::shared_ptr<platform::View> SystemAccessWindowController::makeContentView(double introHeight,
                                                                             double contentHeight) {
    auto content = platform::View::make(Rect::make(0, 0, kWindowWidth, contentHeight));
    const double introY = contentHeight - kTopGap - introHeight;

    auto intro = platform::TextField::wrappingLabelWithString(localized("perm.window.intro"));
    intro->setFont(kIntroFont);
    intro->setTextColor(platform::ColorRole::label);
    intro->setFrame(Rect::make(kMargin, introY, contentWidth, introHeight));
    content->addSubview(intro);

    auto self = shared_from_this();
    // A new window starts with no rows and with nothing shown missing, so refreshStatuses judges
    // only what this window has displayed.
    rowViews.clear();
    shownMissing_ = false;
    // y counts upward from the bottom. Continuing the example (height 316): introY = 316 - 16 - 32
    // = 268, so the rows sit at 192, 122 and 52, and the last row's bottom meets the 52-point
    // close strip.
    double rowY = introY - kIntroGap - PermissionRowView::rowHeight;
    for (auto kind : allConnectPermissionKinds) {
        auto row = PermissionRowView::make(kind, contentWidth);
        row->setFrame(Rect::make(kMargin, rowY, contentWidth, PermissionRowView::rowHeight));
        // requestAccess finds the row by comparing the sender with each row's button.
        row->requestButton->setTarget(self);
        row->requestButton->setAction("requestAccess:");
        content->addSubview(row);
        rowViews.push_back(row);
        rowY -= PermissionRowView::rowHeight + kRowGap;
    }

    auto close = platform::Button::buttonWithTitle(localized("perm.button.close"), self, "closeWindow");
    close->setBezelStyle(platform::BezelStyle::rounded);
    close->setKeyEquivalent("\r");
    // x 512 + 88 = 600, the content's right margin; y 14 to 42 lies inside the bottom strip.
    close->setFrame(Rect::make(512, 14, 88, 28));
    content->addSubview(close);
    return content;
}

void SystemAccessWindowController::refreshStatuses() {
    bool allGranted = true;
    for (const auto& row : rowViews) {
        const bool granted = ConnectPermissionChecker::isGranted(row->kind);
        row->updateStatus(granted);
        if (!granted) allGranted = false;
    }
    ConnectPermissionChecker::syncGrantedFlag();
    // Closing as soon as the window has looked would leave nothing to see
    // when it was opened with everything granted already.
    if (!allGranted) shownMissing_ = true;
    else if (shownMissing_ && window) window->close();
}

// A sender that matches no row's button is ignored.
void SystemAccessWindowController::requestAccess(platform::Object* sender) {
    for (const auto& row : rowViews) {
        if (row->requestButton.get() != sender) continue;
        ConnectPermissionChecker::request(row->kind);
        platform::current().mainQueue().asyncAfter(kRequestDelaySeconds, [weak = weakSelf()] {
            if (auto self = weak.lock()) self->refreshStatuses();
        });
        return;
    }
}

void SystemAccessWindowController::closeWindow() {
    if (window) window->close();
}

void SystemAccessWindowController::windowWillClose(platform::Window& /*window*/) {
    ConnectPermissionChecker::syncGrantedFlag();
}

// Returns false for any other selector, telling the caller the action was not handled here.
bool SystemAccessWindowController::performAction(const platform::Selector& action, platform::Object* sender) {
    if (action == "requestAccess:") requestAccess(sender);
    else if (action == "closeWindow") closeWindow();
    else return false;
    return true;
}

}  // namespace lanterra
