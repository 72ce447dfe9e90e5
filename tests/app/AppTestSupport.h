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

namespace lanterra::apptest {

// A network volume mounted at `path`, named by its localized name.
headless::VolumeSpec networkVolume(const std::string& path, std::optional<std::string> localizedName = {});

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

// Stands in front of a HeadlessPlatform and reports every read of the user
// defaults to `onRead`, which the in-memory platform does not record. It is
// the installed platform while it exists.
class DefaultsReadWatcher final : public platform::Platform {
public:
    DefaultsReadWatcher(headless::HeadlessPlatform& inner, std::function<void(const std::string& key)> onRead);
    ~DefaultsReadWatcher() override;
    DefaultsReadWatcher(const DefaultsReadWatcher&) = delete;
    DefaultsReadWatcher& operator=(const DefaultsReadWatcher&) = delete;

    platform::Application& application() override { return inner_.application(); }
    platform::MainQueue& mainQueue() override { return inner_.mainQueue(); }
    platform::RunLoop& mainRunLoop() override { return inner_.mainRunLoop(); }
    platform::StatusBar& systemStatusBar() override { return inner_.systemStatusBar(); }
    platform::Workspace& workspace() override { return inner_.workspace(); }
    platform::FileManager& fileManager() override { return inner_.fileManager(); }
    platform::UserDefaults& standardUserDefaults() override { return defaults_; }
    platform::Keychain& keychain() override { return inner_.keychain(); }
    platform::Bundle& mainBundle() override { return inner_.mainBundle(); }
    platform::ProcessLog& processLog() override { return inner_.processLog(); }
    platform::ProcessInfo& processInfo() override { return inner_.processInfo(); }
    platform::ImageLibrary& imageLibrary() override { return inner_.imageLibrary(); }
    std::shared_ptr<platform::UpdaterController> makeStandardUpdaterController(bool startingUpdater) override {
        return inner_.makeStandardUpdaterController(startingUpdater);
    }
    std::unique_ptr<platform::AppleScript> makeAppleScript(const std::string& source) override {
        return inner_.makeAppleScript(source);
    }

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
        void removeObject(const std::string& key) override { inner_.removeObject(key); }

    private:
        platform::UserDefaults& inner_;
        std::function<void(const std::string&)> onRead_;
    };

    headless::HeadlessPlatform& inner_;
    Defaults defaults_;
};

}  // namespace lanterra::apptest
