#include "autoconnect/AutoConnectCountdownWindowController.h"

#include <string>
#include <utility>

#include "platform/runtime/Platform.h"

namespace lanterra {

namespace {

using platform::Rect;

const std::string kTitle = "自動接続";
const std::string kHeader = "以下のサーバーに接続します：";
// Two spaces, the folder emoji U+1F4C1, two spaces.
const std::string kEntryPrefix = "  \U0001F4C1  ";
const std::string kSecondsSuffix = " 秒後に接続します…";
const std::string kStarting = "接続スタート！";
const std::string kConnectTitle = "今すぐ接続";
const std::string kCancelTitle = "キャンセル";

constexpr int kCountdownSeconds = 3;
constexpr double kWidth = 380;
constexpr double kBaseHeight = 160;
constexpr double kLabelX = 20;
constexpr double kLabelWidth = 340;
constexpr double kLabelHeight = 20;
constexpr double kEntryStep = 22;
constexpr double kTickInterval = 1.0;
constexpr double kCloseDelay = 1.5;

std::string secondsText(int seconds) { return std::to_string(seconds) + kSecondsSuffix; }

std::shared_ptr<platform::TextField> label(std::string text, double y, platform::Font font) {
    auto field = platform::TextField::labelWithString(std::move(text));
    field->setFrame(Rect::make(kLabelX, y, kLabelWidth, kLabelHeight));
    field->setFont(font);
    return field;
}

std::shared_ptr<platform::Button> pushButton(const std::string& title, const std::shared_ptr<platform::Object>& target,
                                             const platform::Selector& action, double x, double y) {
    auto button = platform::Button::buttonWithTitle(title, target, action);
    button->setBezelStyle(platform::BezelStyle::rounded);
    button->setFrame(Rect::make(x, y, 110, 28));
    return button;
}

}  // namespace

AutoConnectCountdownWindowController::AutoConnectCountdownWindowController(
    std::shared_ptr<MountsInFlight> mountsInFlight)
    : mountsInFlight_(std::move(mountsInFlight)) {}

AutoConnectCountdownWindowController::~AutoConnectCountdownWindowController() { stopTimer(); }

std::shared_ptr<AutoConnectCountdownWindowController> AutoConnectCountdownWindowController::sharedSelf() {
    return std::static_pointer_cast<AutoConnectCountdownWindowController>(shared_from_this());
}

void AutoConnectCountdownWindowController::showCountdown(std::vector<ServerEntry> servers) {
    // A timer left from an earlier countdown would tick this one down too,
    // and go on connecting every second once it passed zero.
    stopTimer();
    entries = std::move(servers);
    remaining = kCountdownSeconds;
    cancelled = false;

    buildWindow();

    auto& platform = platform::current();
    window->makeKeyAndOrderFront(nullptr);
    platform.application().activateIgnoringOtherApps(true);

    std::weak_ptr<AutoConnectCountdownWindowController> weak = sharedSelf();
    timer = platform.mainRunLoop().addTimer(
        kTickInterval, true,
        [weak](platform::Timer&) {
            if (auto self = weak.lock()) self->tick();
        },
        platform::RunLoopMode::defaultMode);
}

// Laid out from the top down with one running y: the header, one line per
// server, the countdown 10 points below the list and the buttons 40 below
// that. With the height 22 × n + 160 the countdown always sits at y = 90
// and the buttons at y = 50.
void AutoConnectCountdownWindowController::buildWindow() {
    const double height = kEntryStep * static_cast<double>(entries.size()) + kBaseHeight;
    // Closable: the desktop's window manager gives every window a close
    // control, and closing the window is the user saying not to connect.
    window = platform::Window::make(Rect::make(0, 0, kWidth, height),
                                    platform::WindowStyleMask::titled | platform::WindowStyleMask::closable);
    window->setTitle(kTitle);
    window->center();
    window->setDelegate(sharedSelf());

    auto content = platform::View::make(Rect::make(0, 0, kWidth, height));
    content->addSubview(label(kHeader, height - 36, platform::Font::boldSystemFont(13)));

    double y = height - 60;
    for (const ServerEntry& entry : entries) {
        content->addSubview(label(kEntryPrefix + entry.displayName(), y, platform::Font::systemFont(12)));
        y -= kEntryStep;
    }

    y -= 10;
    auto countdown = label(secondsText(remaining), y, platform::Font::systemFont(12));
    countdown->setTextColor(platform::ColorRole::secondaryLabel);
    countdown->setAlignment(platform::TextAlignment::center);
    content->addSubview(countdown);

    y -= 40;
    const auto self = sharedSelf();
    connectButton = pushButton(kConnectTitle, self, "connectNow", 70, y);
    content->addSubview(connectButton);
    content->addSubview(pushButton(kCancelTitle, self, "cancelConnect", 200, y));

    countdownLabel = countdown;
    window->setContentView(content);
}

void AutoConnectCountdownWindowController::tick() {
    remaining -= 1;
    if (remaining > 0) {
        if (countdownLabel) countdownLabel->setStringValue(secondsText(remaining));
        return;
    }
    stopTimer();
    if (countdownLabel) countdownLabel->setStringValue(kStarting);
    performConnect();
}

void AutoConnectCountdownWindowController::connectNow() {
    stopTimer();
    if (countdownLabel) countdownLabel->setStringValue(kStarting);
    performConnect();
}

void AutoConnectCountdownWindowController::cancelConnect() {
    cancelled = true;
    stopTimer();
    if (window) window->close();
}

void AutoConnectCountdownWindowController::performConnect() {
    if (cancelled) return;
    // One request right after another; none waits for a mount to finish.
    for (const ServerEntry& entry : entries) mountServer(entry);
    std::weak_ptr<AutoConnectCountdownWindowController> weak = sharedSelf();
    platform::current().mainQueue().asyncAfter(kCloseDelay, [weak] {
        auto self = weak.lock();
        if (self && self->window) self->window->close();
    });
}

void AutoConnectCountdownWindowController::mountServer(const ServerEntry& entry) {
    // Whether the share mounts is not observed here: the system's own
    // mounting reports its failures.
    mountsInFlight_->mount(entry, MountsInFlight::Asker::program, {});
}

bool AutoConnectCountdownWindowController::windowShouldClose(platform::Window&) {
    // As the cancel button: nothing is mounted, now or by a later click.
    cancelled = true;
    stopTimer();
    return true;
}

void AutoConnectCountdownWindowController::windowWillClose(platform::Window&) { stopTimer(); }

void AutoConnectCountdownWindowController::stopTimer() {
    if (timer) timer->invalidate();
    timer.reset();
}

bool AutoConnectCountdownWindowController::performAction(const platform::Selector& action, platform::Object*) {
    if (action == "connectNow") {
        connectNow();
        return true;
    }
    if (action == "cancelConnect") {
        cancelConnect();
        return true;
    }
    return false;
}

}  // namespace lanterra
