#pragma once

// A settings window controller on a fresh in-memory platform, and ways to
// reach the window's views as a user sees them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/Button.h"
#include "platform/windows/ScrollView.h"
#include "platform/windows/TableView.h"
#include "platform/windows/TextField.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/windows/WindowTracker.h"
#include "servers/AutoConnectSettingsWindowController.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"
#include "support/ViewSearch.h"

namespace lanterra::settingstest {

using testsupport::collectViews;
using testsupport::viewsOfKind;

inline ServerEntry server(const std::string& address, const std::string& username = "", bool favorite = true,
                          bool autoConnect = true) {
    return ServerEntry{address, username, favorite, autoConnect};
}

inline std::string passwordOf(headless::HeadlessPlatform& platform, const std::string& address) {
    return platform.keychain().storedData(KeychainHelper::kKeychainService, address).value_or("<none>");
}

class SettingsWindowTest : public ::testing::Test {
protected:
    headless::HeadlessPlatform platform;
    std::shared_ptr<AutoConnectSettingsWindowController> controller =
        std::make_shared<AutoConnectSettingsWindowController>();

    headless::WindowTracker& user() { return platform.windows(); }

    // The saved list and passwords before the window opens.
    void given(const std::vector<ServerEntry>& servers) { ServerStore::save(servers); }
    void givenPassword(const std::string& address, const std::string& password) {
        platform.keychain().presetItem(KeychainHelper::kKeychainService, address, password);
    }

    std::shared_ptr<platform::Window> open() {
        controller->showWindow();
        return settingsWindow();
    }
    // The settings window on screen, in front.
    std::shared_ptr<platform::Window> settingsWindow() {
        auto windows = platform.windows().visibleWindows();
        return windows.empty() ? nullptr : windows.front();
    }
    std::shared_ptr<platform::View> content() { return settingsWindow()->contentView(); }
    std::shared_ptr<platform::TableView> table() {
        auto tables = viewsOfKind<platform::TableView>(content());
        return tables.empty() ? nullptr : tables.front();
    }
    std::shared_ptr<platform::Button> button(const std::string& title) {
        for (const auto& candidate : viewsOfKind<platform::Button>(content()))
            if (candidate->title() == title) return candidate;
        ADD_FAILURE() << "no button " << title;
        return std::make_shared<platform::Button>();
    }
    std::shared_ptr<platform::Button> addButton() { return button("＋ 追加…"); }
    std::shared_ptr<platform::Button> editButton() { return button("✎ 編集…"); }
    std::shared_ptr<platform::Button> removeButton() { return button("－ 削除"); }
    // The check box of `row` in column 0 (favourite) or 1 (auto-connect).
    std::shared_ptr<platform::Button> checkbox(size_t column, long row) {
        auto boxes = viewsOfKind<platform::Button>(table()->viewAtColumn(column, row));
        return boxes.empty() ? nullptr : boxes.front();
    }
    std::string serverText(long row) {
        auto label = std::dynamic_pointer_cast<platform::TextField>(table()->viewAtColumn(2, row));
        return label ? label->stringValue() : "<no label>";
    }
    bool rowButtonsEnabled() { return editButton()->isEnabled() && removeButton()->isEnabled(); }
    bool rowButtonsDisabled() { return !editButton()->isEnabled() && !removeButton()->isEnabled(); }
};

}  // namespace lanterra::settingstest
