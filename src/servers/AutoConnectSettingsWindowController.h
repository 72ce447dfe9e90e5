#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/Button.h"
#include "platform/windows/TableView.h"
#include "platform/windows/TableViewDataSource.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowDelegate.h"
#include "servers/ServerEntry.h"

namespace lanterra {

// The server settings window: a table of the saved servers with a
// favourite and an auto-connect check box each, and buttons to add, edit
// and remove servers, and to add the shares mounted now that are not listed
// yet. Every change is saved at once. The delegate makes one
// at launch and keeps it; the window is built on the first showWindow() and
// built afresh, with the list loaded afresh, whenever it is shown again
// after it was closed.
class AutoConnectSettingsWindowController final : public platform::Object,
                                                  public platform::WindowDelegate,
                                                  public platform::TableViewDataSource {
public:
    // The network shares mounted now that none of `saved` stands for, as
    // new entries.
    using UnsavedMountedShares = std::function<std::vector<ServerEntry>(const std::vector<ServerEntry>& saved)>;

    explicit AutoConnectSettingsWindowController(UnsavedMountedShares sharesToAdd = {})
        : unsavedMountedShares(std::move(sharesToAdd)) {}

    // Brings the window forward; when it is not on screen, a new one with
    // the stored list.
    void showWindow();

    // --- the table's data source ---
    long numberOfRows(platform::TableView& tableView) override;
    std::shared_ptr<platform::View> viewFor(platform::TableView& tableView, const platform::TableColumn& column,
                                            long row) override;

    // --- actions ---
    // A click in the table: edit and remove follow whether a row is selected.
    void tableSelectionChanged();
    // The check boxes of a row; `sender` carries the row as its tag and its
    // new state.
    void toggleFavorite(platform::Button* sender);
    void toggleAutoConnect(platform::Button* sender);
    // Removes the selected server and its password, without asking.
    void removeServer();
    // Asks for a new server and appends it; an address already listed is
    // refused and changes nothing.
    void addServer();
    // Edits the selected server (also the table's double action).
    void editServer();
    // Appends the network shares mounted now that are not listed yet, as
    // favourites without a password; says so when there are none.
    void addMountedShares();

    // "addServer", "editServer", "removeServer", "addMountedShares",
    // "tableSelectionChanged", "toggleFavorite:", "toggleAutoConnect:".
    bool performAction(const platform::Selector& action, platform::Object* sender) override;

private:
    // Whether a dialog's trimmed address may be taken.
    using AddressCheck = std::function<bool(const std::string& address)>;

    // The add/edit dialog: nothing when cancelled, when the trimmed address
    // is empty or when `acceptAddress` refuses it; in those cases neither
    // the list nor any password changes. Otherwise stores or deletes the
    // password and returns the new entry.
    std::optional<ServerEntry> showServerDialog(const std::string& title, const std::optional<ServerEntry>& entry,
                                                const AddressCheck& acceptAddress = {});

    void buildWindow();
    std::shared_ptr<platform::View> makeContentView();
    std::shared_ptr<platform::TableView> makeTableView();
    std::shared_ptr<platform::View> makeCheckboxCell(const platform::Selector& action, bool ticked, long row);
    void setFlag(platform::Button* sender, bool ServerEntry::*flag);
    bool isRow(long row) const { return row >= 0 && row < static_cast<long>(servers.size()); }
    void setRowButtonsEnabled(bool enabled);
    std::shared_ptr<AutoConnectSettingsWindowController> sharedSelf();

    UnsavedMountedShares unsavedMountedShares;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::TableView> tableView;
    std::vector<ServerEntry> servers;
    std::shared_ptr<platform::Button> removeButton;
    std::shared_ptr<platform::Button> editButton;
};

}  // namespace lanterra
