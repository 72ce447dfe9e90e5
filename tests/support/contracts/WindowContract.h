#pragma once

// What every window server does with a model window, whichever way it
// shows it. Instantiated once per implementation with a driver that stands
// in for the user's eyes and hands:
//
//   struct Driver {
//       Driver();                                  // installs a platform
//       bool isOnScreen(const Window&);
//       bool isKey(const Window&);                 // may wait for the focus
//       std::string shownTitle(const Window&);
//       bool showsCloseControl(const Window&);
//       std::string shownText(const TextField&);   // what the user reads
//       std::string shownButtonTitle(const Button&);
//       Rect shownFrame(const View&);              // bottom-left origin
//       bool shownEnabled(const Control&);
//       bool showsWholeText(const TextField&);     // no line cut off or hidden
//       std::optional<platform::ColorRole> shownFill(const View&);
//       void click(Button&);                       // a click of the pointer
//       void closeFromWindowSystem(Window&);       // title-bar control, Alt+F4
//   };

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/Button.h"
#include "platform/runtime/Platform.h"
#include "platform/windows/TextField.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowDelegate.h"

namespace lanterra::testsupport {

// A window delegate and button target that writes down what it hears.
class WindowJournal final : public platform::Object, public platform::WindowDelegate {
public:
    std::vector<std::string> entries;
    std::vector<platform::Object*> senders;
    // Run for the action "closeMe:".
    std::shared_ptr<platform::Window> windowToClose;

    void windowWillClose(platform::Window& window) override { entries.push_back("willClose " + window.title()); }
    bool performAction(const platform::Selector& action, platform::Object* sender) override {
        entries.push_back(action);
        // A check box's state as its action sees it.
        if (auto* box = dynamic_cast<platform::Button*>(sender);
            box && box->buttonType() == platform::ButtonType::switchButton)
            entries.push_back(box->state() == platform::ControlStateValue::on ? "on" : "off");
        senders.push_back(sender);
        if (action == "closeMe:" && windowToClose) windowToClose->close();
        return true;
    }
};

// A window 300 x 200 with a label and two buttons.
struct SampleWindow {
    std::shared_ptr<WindowJournal> journal = std::make_shared<WindowJournal>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::TextField> label = platform::TextField::labelWithString("3 seconds");
    std::shared_ptr<platform::Button> press;
    std::shared_ptr<platform::Button> closer;

    explicit SampleWindow(std::uint64_t style = platform::WindowStyleMask::titled) {
        window = platform::Window::make(platform::Rect::make(0, 0, 300, 200), style);
        window->setTitle("Sample");
        window->center();
        window->setDelegate(journal);
        auto content = platform::View::make(platform::Rect::make(0, 0, 300, 200));
        label->setFrame(platform::Rect::make(20, 150, 260, 20));
        label->setFont(platform::Font::boldSystemFont(13));
        press = platform::Button::buttonWithTitle("Press", journal, "pressed:");
        press->setFrame(platform::Rect::make(20, 20, 110, 28));
        closer = platform::Button::buttonWithTitle("Close", journal, "closeMe:");
        closer->setFrame(platform::Rect::make(170, 20, 110, 28));
        content->addSubview(label);
        content->addSubview(press);
        content->addSubview(closer);
        window->setContentView(content);
        journal->windowToClose = window;
    }
    ~SampleWindow() { journal->windowToClose.reset(); }
};

template <typename Driver>
class WindowContract : public ::testing::Test {
protected:
    Driver driver_;
};

TYPED_TEST_SUITE_P(WindowContract);

TYPED_TEST_P(WindowContract, ShowsTheWindowAsBuilt) {
    auto& user = this->driver_;
    SampleWindow sample;
    EXPECT_FALSE(user.isOnScreen(*sample.window));

    sample.window->makeKeyAndOrderFront(nullptr);

    EXPECT_TRUE(sample.window->isVisible());
    EXPECT_TRUE(user.isOnScreen(*sample.window));
    EXPECT_TRUE(user.isKey(*sample.window));
    EXPECT_EQ(user.shownTitle(*sample.window), "Sample");
    EXPECT_FALSE(user.showsCloseControl(*sample.window));
    EXPECT_EQ(user.shownText(*sample.label), "3 seconds");
    EXPECT_EQ(user.shownFrame(*sample.label), platform::Rect::make(20, 150, 260, 20));
    EXPECT_EQ(user.shownFrame(*sample.press), platform::Rect::make(20, 20, 110, 28));
    EXPECT_EQ(user.shownButtonTitle(*sample.press), "Press");
}

TYPED_TEST_P(WindowContract, ModelChangesShowAtOnce) {
    auto& user = this->driver_;
    SampleWindow sample;
    sample.window->makeKeyAndOrderFront(nullptr);

    sample.label->setStringValue("2 seconds");
    sample.label->setFrame(platform::Rect::make(20, 90, 260, 20));
    sample.press->setEnabled(false);

    EXPECT_EQ(user.shownText(*sample.label), "2 seconds");
    EXPECT_EQ(user.shownFrame(*sample.label), platform::Rect::make(20, 90, 260, 20));
    EXPECT_FALSE(user.shownEnabled(*sample.press));
}

TYPED_TEST_P(WindowContract, AClickSendsTheActionWithTheButtonAsSender) {
    auto& user = this->driver_;
    SampleWindow sample;
    sample.window->makeKeyAndOrderFront(nullptr);

    user.click(*sample.press);

    EXPECT_EQ(sample.journal->entries, std::vector<std::string>{"pressed:"});
    EXPECT_EQ(sample.journal->senders, std::vector<platform::Object*>{sample.press.get()});
}

TYPED_TEST_P(WindowContract, ADisabledButtonSendsNothing) {
    auto& user = this->driver_;
    SampleWindow sample;
    sample.press->setEnabled(false);
    sample.window->makeKeyAndOrderFront(nullptr);

    user.click(*sample.press);

    EXPECT_TRUE(sample.journal->entries.empty());
}

TYPED_TEST_P(WindowContract, ClosingTellsTheDelegateOnceAndKeepsTheWindow) {
    auto& user = this->driver_;
    SampleWindow sample;
    sample.window->makeKeyAndOrderFront(nullptr);

    user.click(*sample.closer);
    sample.window->close();

    EXPECT_EQ(sample.journal->entries, (std::vector<std::string>{"closeMe:", "willClose Sample"}));
    EXPECT_FALSE(sample.window->isVisible());
    EXPECT_FALSE(user.isOnScreen(*sample.window));
    // Still there to be read, and shown again as it is now.
    sample.label->setStringValue("again");
    sample.window->makeKeyAndOrderFront(nullptr);
    EXPECT_TRUE(user.isOnScreen(*sample.window));
    EXPECT_EQ(user.shownText(*sample.label), "again");
}

TYPED_TEST_P(WindowContract, TheWindowSystemClosesOnlyAClosableWindow) {
    auto& user = this->driver_;
    SampleWindow fixed;
    SampleWindow closable(platform::WindowStyleMask::titled | platform::WindowStyleMask::closable);
    fixed.window->makeKeyAndOrderFront(nullptr);
    closable.window->makeKeyAndOrderFront(nullptr);
    EXPECT_TRUE(user.showsCloseControl(*closable.window));

    user.closeFromWindowSystem(*fixed.window);
    user.closeFromWindowSystem(*closable.window);

    EXPECT_TRUE(user.isOnScreen(*fixed.window));
    EXPECT_TRUE(fixed.journal->entries.empty());
    EXPECT_FALSE(user.isOnScreen(*closable.window));
    EXPECT_EQ(closable.journal->entries, std::vector<std::string>{"willClose Sample"});
}

TYPED_TEST_P(WindowContract, ACheckBoxHasItsNewStateWhenItsActionArrives) {
    auto& user = this->driver_;
    SampleWindow sample;
    auto box = platform::Button::checkboxWithTitle("", sample.journal, "toggled:");
    box->setFrame(platform::Rect::make(20, 100, 18, 18));
    box->setState(platform::ControlStateValue::on);
    sample.window->contentView()->addSubview(box);
    sample.window->makeKeyAndOrderFront(nullptr);

    user.click(*box);
    user.click(*box);

    EXPECT_EQ(sample.journal->entries, (std::vector<std::string>{"toggled:", "off", "toggled:", "on"}));
    EXPECT_EQ(box->state(), platform::ControlStateValue::on);
    EXPECT_EQ(user.shownFrame(*box), platform::Rect::make(20, 100, 18, 18));
}

// The window server measures a wrapped text for a width; a wrapping label
// given that height shows every line of it.
TYPED_TEST_P(WindowContract, AWrappingLabelAsHighAsItsMeasuredTextShowsAllOfIt) {
    auto& user = this->driver_;
    const std::string text =
        "Lanterra brings the file manager forward and types Command-K so that its Connect to Server "
        "dialog opens; nothing of this needs a permission on this desktop.";
    const auto font = platform::Font::systemFont(12);
    auto& server = platform::current().windowServer();
    const double oneLine = server.textHeight("Lanterra", font, 200);
    const double height = server.textHeight(text, font, 200);
    EXPECT_GT(oneLine, 0);
    EXPECT_GT(height, 3 * oneLine);
    EXPECT_LT(server.textHeight(text, font, 600), height);
    EXPECT_GT(server.textHeight("Lanterra\nConnect", font, 200), oneLine);

    SampleWindow sample;
    auto label = platform::TextField::wrappingLabelWithString(text);
    label->setFont(font);
    label->setFrame(platform::Rect::make(20, 20, 200, std::ceil(height)));
    sample.window->contentView()->addSubview(label);
    sample.window->makeKeyAndOrderFront(nullptr);

    EXPECT_EQ(user.shownFrame(*label), platform::Rect::make(20, 20, 200, std::ceil(height)));
    EXPECT_TRUE(user.showsWholeText(*label));
}

TYPED_TEST_P(WindowContract, APlainViewShowsItsBackgroundColourOnceSet) {
    auto& user = this->driver_;
    SampleWindow sample;
    auto dot = platform::View::make(platform::Rect::make(20, 100, 10, 10));
    dot->setCornerRadius(5);
    sample.window->contentView()->addSubview(dot);
    sample.window->makeKeyAndOrderFront(nullptr);
    EXPECT_EQ(user.shownFill(*dot), std::nullopt);

    dot->setBackgroundColor(platform::ColorRole::systemRed);
    EXPECT_EQ(user.shownFill(*dot), platform::ColorRole::systemRed);
    dot->setBackgroundColor(platform::ColorRole::systemGreen);
    EXPECT_EQ(user.shownFill(*dot), platform::ColorRole::systemGreen);
    EXPECT_EQ(user.shownFrame(*dot), platform::Rect::make(20, 100, 10, 10));
}

REGISTER_TYPED_TEST_SUITE_P(WindowContract, ShowsTheWindowAsBuilt, ModelChangesShowAtOnce,
                            AWrappingLabelAsHighAsItsMeasuredTextShowsAllOfIt,
                            APlainViewShowsItsBackgroundColourOnceSet,
                            ACheckBoxHasItsNewStateWhenItsActionArrives,
                            AClickSendsTheActionWithTheButtonAsSender, ADisabledButtonSendsNothing,
                            ClosingTellsTheDelegateOnceAndKeepsTheWindow,
                            TheWindowSystemClosesOnlyAClosableWindow);

}  // namespace lanterra::testsupport
