// The add/edit dialog of the settings window and the two actions that use
// it.

#include <algorithm>

#include "platform/runtime/Platform.h"
#include "platform/values/ServerAddress.h"
#include "platform/windows/Alert.h"
#include "platform/windows/SecureTextField.h"
#include "platform/text/Text.h"
#include "platform/windows/TextField.h"
#include "servers/AutoConnectSettingsWindowController.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"

namespace lanterra {

using platform::Rect;

namespace {

const std::string kOptional = "（空欄可）";

// The height the panel grows by when it tells why an address is refused:
// two lines of text under the address field.
constexpr double kProblemHeight = 40;

// The dialog's accessory panel, 360 x 160, and the views read back after.
struct ServerPanel {
    std::shared_ptr<platform::View> view = platform::View::make(Rect::make(0, 0, 360, 160));
    std::shared_ptr<platform::TextField> addressLabel;
    std::shared_ptr<platform::TextField> address;
    std::shared_ptr<platform::TextField> problem;
    std::shared_ptr<platform::TextField> user;
    std::shared_ptr<platform::TextField> password;
    std::shared_ptr<platform::Button> favorite;
    std::shared_ptr<platform::Button> autoConnect;

    std::shared_ptr<platform::TextField> addLabel(const std::string& text, double y) {
        auto label = platform::TextField::labelWithString(text);
        label->setFrame(Rect::make(0, y, 80, 20));
        label->setAlignment(platform::TextAlignment::right);
        view->addSubview(label);
        return label;
    }
    void addField(const std::shared_ptr<platform::TextField>& field, double y, const std::string& placeholder,
                  std::string text) {
        field->setFrame(Rect::make(86, y, 270, 24));
        field->setPlaceholderString(placeholder);
        field->setStringValue(std::move(text));
        view->addSubview(field);
    }
    std::shared_ptr<platform::Button> addCheckbox(const std::string& title, double y, bool ticked) {
        auto box = platform::Button::checkboxWithTitle(title, nullptr, std::nullopt);
        box->setFrame(Rect::make(86, y, 270, 20));
        box->setState(ticked ? platform::ControlStateValue::on : platform::ControlStateValue::off);
        view->addSubview(box);
        return box;
    }

    explicit ServerPanel(const std::optional<ServerEntry>& entry) {
        addressLabel = addLabel("アドレス:", 136);
        address = std::make_shared<platform::TextField>();
        addField(address, 134, "afp://192.168.1.10/ShareName", entry ? entry->address : "");
        addLabel("ユーザー名:", 104);
        user = std::make_shared<platform::TextField>();
        addField(user, 102, kOptional, entry ? entry->username : "");
        addLabel("パスワード:", 72);
        password = std::make_shared<platform::SecureTextField>();
        std::string stored;
        if (entry) stored = KeychainHelper::loadPassword(entry->address).value_or("");
        addField(password, 70, kOptional, std::move(stored));
        favorite = addCheckbox("♡ お気に入り (メニューに表示)", 38, !entry || entry->favorite);
        autoConnect = addCheckbox("★ 自動接続 (起動時に接続)", 12, !entry || entry->autoConnect);
    }

    // Tells, in red right under the address field, why the address cannot
    // be taken. The first time, the panel grows at the top to make room:
    // the address row moves up and every other view stays where it was.
    void showProblem(const std::string& text) {
        if (!problem) {
            view->setFrame(Rect::make(0, 0, 360, 160 + kProblemHeight));
            addressLabel->setFrame(Rect::make(0, 136 + kProblemHeight, 80, 20));
            address->setFrame(Rect::make(86, 134 + kProblemHeight, 270, 24));
            problem = platform::TextField::wrappingLabelWithString(text);
            problem->setFrame(Rect::make(86, 134 + kProblemHeight - 38, 270, 36));
            problem->setMaximumNumberOfLines(2);
            problem->setTextColor(platform::ColorRole::systemRed);
            view->addSubview(problem);
        }
        problem->setStringValue(text);
    }
};

// Addresses compare as text: case counts, canonically equivalent
// spellings are the same address.
bool sameAddress(const std::string& a, const std::string& b) { return platform::canonicallyEqual(a, b); }

bool isTicked(const platform::Button& box) { return box.state() == platform::ControlStateValue::on; }

std::string localized(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

}  // namespace

std::optional<ServerEntry> AutoConnectSettingsWindowController::showServerDialog(
    const std::string& title, const std::optional<ServerEntry>& entry, const AddressCheck& acceptAddress) {
    ServerPanel panel(entry);
    auto alert = platform::Alert::make();
    alert->setMessageText(title);
    alert->setAccessoryView(panel.view);
    alert->addButtonWithTitle(entry ? "保存" : "追加");
    alert->addButtonWithTitle("キャンセル");
    alert->window()->setInitialFirstResponder(panel.address);
    // Asked again, with the reason under the address field, until the
    // address is one that can be mounted and its password is kept, or the
    // user gives up.
    while (true) {
        if (alert->runModal() != platform::ModalResponseCode::alertFirstButtonReturn) return std::nullopt;
        std::string address = platform::trimmingWhitespaceAndNewlines(panel.address->stringValue());
        if (address.empty()) return std::nullopt;
        auto parsed = platform::ServerAddress::parse(address);
        if (const auto* problem = std::get_if<platform::ServerAddressProblem>(&parsed)) {
            panel.showProblem(localized(platform::localizationKey(*problem)));
            continue;
        }
        const auto& typed = std::get<platform::ServerAddress>(parsed);
        // Spaces may belong to a password: taken as typed.
        std::string password = panel.password->stringValue();
        // A password typed into the address goes to the keychain, never into
        // the stored list: the address is kept without it, and the password
        // is the one to store, whatever the password field holds.
        if (typed.password()) {
            address = typed.withoutPassword().string();
            password = *typed.password();
        }

        // Checked before any password is touched: a refused address changes
        // nothing at all.
        if (acceptAddress && !acceptAddress(address)) return std::nullopt;
        const std::string username = platform::trimmingWhitespaceAndNewlines(panel.user->stringValue());

        if (!password.empty()) {
            const std::int32_t status = KeychainHelper::savePassword(password, address);
            if (status != platform::KeychainStatus::success) {
                // Not kept: the user learns why now, not at the next mount.
                panel.showProblem(localized(KeychainHelper::saveFailureKey(status)));
                continue;
            }
        } else if (entry && !sameAddress(entry->address, address)) {
            KeychainHelper::deletePassword(entry->address);
        }
        return ServerEntry{address, username, isTicked(*panel.favorite), isTicked(*panel.autoConnect)};
    }
}

void AutoConnectSettingsWindowController::addServer() {
    auto isNew = [this](const std::string& address) {
        return std::none_of(servers.begin(), servers.end(),
                            [&](const ServerEntry& server) { return sameAddress(server.address, address); });
    };
    auto entry = showServerDialog("サーバーを追加", std::nullopt, isNew);
    if (!entry || !isNew(entry->address)) return;
    servers.push_back(std::move(*entry));
    ServerStore::save(servers);
    if (tableView) tableView->reloadData();
}

void AutoConnectSettingsWindowController::editServer() {
    if (!tableView) return;
    const long row = tableView->selectedRow();
    if (!isRow(row)) return;
    const ServerEntry old = servers[static_cast<size_t>(row)];
    auto entry = showServerDialog("サーバーを編集", old);
    if (!entry) return;
    if (!sameAddress(entry->address, old.address)) KeychainHelper::deletePassword(old.address);
    servers[static_cast<size_t>(row)] = std::move(*entry);
    ServerStore::save(servers);
    tableView->reloadData();
}

}  // namespace lanterra
