// Passwords typed into a server's address, generated with the characters
// that trouble address parsers ("@", ":", "%", ";", spaces, escaped or not):
// each goes to the keychain and nowhere else. No part of it is in the stored
// settings, a log line, a text on screen or what the workspace is asked to
// mount.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "platform/headless/windows/AlertAnswer.h"
#include "platform/menus/MenuItem.h"
#include "servers/SettingsWindowFixture.h"
#include "support/MountRequests.h"

namespace lanterra::settingstest {
namespace {

// One generated address: what the user types, and the user name and
// password it stands for.
struct GeneratedAddress {
    std::string typed;
    std::string user;
    std::string password;
};

class AddressGenerator {
public:
    explicit AddressGenerator(unsigned seed) : random_(seed) {}

    GeneratedAddress next(const std::string& server) {
        GeneratedAddress address;
        address.user = text(4, 10, ".-_@:;");
        address.password = text(10, 18, "@:%;!$&'()*+,= ~/?#");
        address.typed = "smb://" + written(address.user, ":;") + ":" + written(address.password, "") + "@" + server +
                        "/Share";
        return address;
    }

private:
    std::string text(int shortest, int longest, const std::string& specials) {
        static const std::string letters = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        std::string result;
        const int length = std::uniform_int_distribution<int>(shortest, longest)(random_);
        for (int i = 0; i < length; ++i) {
            const bool special = std::uniform_int_distribution<int>(0, 3)(random_) == 0;
            const std::string& from = special ? specials : letters;
            result += from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
        }
        return result;
    }
    // As a user may write it into an address: "@" and ":" escaped or not at
    // random; "/", "?", "#" (which would end the server's part) and "%"
    // (which starts an escape) always escaped, as a browser needs them too;
    // `alwaysEscaped` besides.
    std::string written(const std::string& value, const std::string& alwaysEscaped) {
        static const char hex[] = "0123456789ABCDEF";
        std::string result;
        for (const char c : value) {
            const bool mustEscape = std::string("/?#%").find(c) != std::string::npos ||
                                    alwaysEscaped.find(c) != std::string::npos;
            const bool mayEscape = c == '@' || c == ':' || c == ' ';
            if (mustEscape || (mayEscape && std::uniform_int_distribution<int>(0, 1)(random_) == 0)) {
                const auto byte = static_cast<unsigned char>(c);
                result += '%';
                result += hex[byte >> 4];
                result += hex[byte & 0xF];
            } else {
                result += c;
            }
        }
        return result;
    }

    std::mt19937 random_;
};

// Every text of a stored value, flattened.
void collectTexts(const platform::Value& value, std::vector<std::string>& texts) {
    if (const auto* text = value.as<std::string>()) texts.push_back(*text);
    if (const auto* array = value.as<platform::Array>())
        for (const auto& element : *array) collectTexts(element, texts);
    if (const auto* dictionary = value.as<platform::Dictionary>())
        for (const auto& [key, element] : *dictionary) {
            texts.push_back(key);
            collectTexts(element, texts);
        }
}

void collectViewTexts(const std::shared_ptr<platform::View>& view, std::vector<std::string>& texts) {
    for (const auto& field : viewsOfKind<platform::TextField>(view)) {
        // What the user typed into a field of the dialog is theirs, not a
        // text the program shows.
        if (!field->isEditable()) texts.push_back(field->stringValue());
    }
    for (const auto& button : viewsOfKind<platform::Button>(view)) texts.push_back(button->title());
}

// Whether any piece of `password` of `piece` characters or more, as it is
// or escaped, is in `text`.
bool holdsPartOf(const std::string& text, const std::string& password, std::size_t piece) {
    for (std::size_t start = 0; start + piece <= password.size(); ++start)
        if (text.find(password.substr(start, piece)) != std::string::npos) return true;
    return false;
}

class PasswordInAddressTest : public SettingsWindowTest {
protected:
    std::vector<std::string> storedLoggedAndShownTexts() {
        std::vector<std::string> texts;
        for (const auto& key : platform.record().details("defaults.set"))
            if (auto value = platform.standardUserDefaults().object(key)) collectTexts(*value, texts);
        for (const auto& line : platform.processLog().lines()) texts.push_back(line);
        for (const auto& event : platform.record().events()) texts.push_back(event.kind + " " + event.detail);
        for (const auto& alert : user().shownAlerts()) {
            texts.push_back(alert->messageText());
            texts.push_back(alert->informativeText());
            collectViewTexts(alert->accessoryView(), texts);
        }
        for (const auto& window : platform.windows().visibleWindows()) {
            texts.push_back(window->title());
            collectViewTexts(window->contentView(), texts);
        }
        if (auto tableView = table())
            for (long row = 0; row < tableView->numberOfRows(); ++row) texts.push_back(serverText(row));
        for (const auto& request : testsupport::mountRequests(platform)) {
            texts.push_back(request.url.string());
            texts.push_back(request.user);
            if (request.passwordItem) texts.push_back(request.passwordItem->account);
        }
        for (const auto& url : platform.workspace().openedUrls()) texts.push_back(url.string());
        return texts;
    }

    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

TEST_F(PasswordInAddressTest, NoPartOfAGeneratedPasswordIsStoredLoggedShownOrPutInAUrl) {
    AddressGenerator generate(20261213);
    open();
    std::vector<GeneratedAddress> addresses;
    for (int i = 0; i < 40; ++i) {
        const GeneratedAddress address = generate.next("nas" + std::to_string(i));
        addresses.push_back(address);
        user().answerNextAlert(headless::AlertAnswer{.button = 0, .typed = {address.typed, "", ""}});
        ASSERT_TRUE(user().click(*addButton())) << address.typed;
    }

    const auto servers = ServerStore::load();
    ASSERT_EQ(servers.size(), addresses.size());
    for (std::size_t i = 0; i < servers.size(); ++i) {
        // Each password is kept, unchanged, under the address as stored.
        EXPECT_EQ(passwordOf(platform, servers[i].address), addresses[i].password) << addresses[i].typed;
        // Connected from the menu.
        auto favorite = platform::MenuItem::make("favourite", "connectFavorite:");
        favorite->setRepresentedObject(servers[i].address);
        delegate->connectFavorite(favorite.get());
    }
    // Each mounts (and its folder opens) before launch mounts it again.
    for (const auto& request : testsupport::mountRequests(platform))
        ASSERT_TRUE(platform.workspace().finishMount(request.url, platform::MountOutcome::mounted));
    platform.clock().drain();
    // And at launch.
    delegate->countdownController->showCountdown(servers);
    platform.clock().advance(3);

    ASSERT_EQ(testsupport::mountRequests(platform).size(), 2 * addresses.size());
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const auto& request = testsupport::mountRequests(platform)[i];
        EXPECT_EQ(request.url.string(), "smb://nas" + std::to_string(i) + "/Share");
        EXPECT_EQ(request.user, addresses[i].user) << addresses[i].typed;
    }
    const auto texts = storedLoggedAndShownTexts();
    for (const auto& address : addresses)
        for (const auto& text : texts)
            EXPECT_FALSE(holdsPartOf(text, address.password, 6))
                << "a part of the password of " << address.typed << " is in: " << text;
}

}  // namespace
}  // namespace lanterra::settingstest
