#pragma once

// Shared pieces of the application tests: a launched delegate on a fresh
// in-memory platform, and compact descriptions of menus.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"

namespace lanterra::apptest {

// A network volume mounted at `path`, named by its localized name.
headless::VirtualVolume networkVolume(const std::string& path, std::optional<std::string> localizedName = {});

// One line per item: the title, then " -> action", " key=<k>", " mask=option"
// (only when the mask is not Command alone), " [alternate]", " [disabled]",
// " [submenu]". A separator is "---".
std::string describe(const platform::MenuItem& item);
std::vector<std::string> describe(const platform::Menu& menu);
std::vector<std::string> titles(const platform::Menu& menu);

// The item of `menu` titled `title`; fails the test when there is none.
std::shared_ptr<platform::MenuItem> itemTitled(const platform::Menu& menu, const std::string& title);

class LaunchedAppTest : public ::testing::Test {
protected:
    // Installs the delegate and runs the application: will-finish, then
    // did-finish launching. The deferred launch block stays queued.
    void launch();
    headless::HeadlessStatusItem& statusItem();
    platform::Menu& statusMenu();
    // Clicks the status item (closing whatever is open first) and returns
    // its menu as the user sees it.
    platform::Menu& openStatusMenu();

    headless::HeadlessPlatform platform;
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

// Reports every read of the user defaults to `onRead`, which the in-memory
// platform does not record, while it exists.
class DefaultsReadWatcher {
public:
    DefaultsReadWatcher(headless::HeadlessPlatform& inner, std::function<void(const std::string& key)> onRead);

private:
    class Defaults final : public platform::UserDefaults {
    public:
        Defaults(platform::UserDefaults& inner, std::function<void(const std::string&)> onRead)
            : inner_(inner), onRead_(std::move(onRead)) {}
        std::optional<platform::Value> object(const std::string& key) const override {
            onRead_(key);
            return inner_.object(key);
        }
        void setObject(const std::string& key, platform::Value value) override {
            inner_.setObject(key, std::move(value));
        }

    private:
        platform::UserDefaults& inner_;
        std::function<void(const std::string&)> onRead_;
    };

    Defaults defaults_;
    headless::OverridingPlatform platform_;
};

}  // namespace lanterra::apptest
