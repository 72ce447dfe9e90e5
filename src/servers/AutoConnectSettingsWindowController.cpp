/*
 * Builds and runs the server settings window. showWindow loads the list from ServerStore, then
 * builds the window, its content view and its table, with this controller as the window's
 * delegate, the table's data source and the target of every button. The table's rows are the
 * servers vector, and each check box carries its row index as its tag, so a toggle writes straight
 * into that entry. Every change to servers is saved at once with ServerStore::save, followed by
 * reloadData. performAction turns the selector names the controls send into calls to these
 * methods.
 */
#include "servers/AutoConnectSettingsWindowController.h"

#include "platform/runtime/Platform.h"
#include "platform/windows/Alert.h"
#include "platform/windows/ScrollView.h"
#include "platform/windows/TextField.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"

namespace lanterra {

using platform::Rect;

namespace {

const std::string kWindowTitle = "サーバー設定";
// Two ideographic spaces between the halves.
const std::string kLegend = "♡ お気に入り (メニューに表示)\u3000\u3000★ 自動接続 (起動時に接続)";
// The column identifiers link makeTableView to viewFor, which picks a cell kind by comparing
// against them.
const std::string kFavoriteColumn = "fav";
const std::string kAutoConnectColumn = "auto";
const std::string kInfoColumn = "info";

std::shared_ptr<platform::TableColumn> checkboxColumn(const std::string& identifier, const std::string& title) {
    auto column = platform::TableColumn::make(identifier);
    column->setTitle(title);
    // With the minimum and maximum equal to the width, the check box columns stay 30 points wide.
    column->setWidth(30);
    column->setMinWidth(30);
    column->setMaxWidth(30);
    column->setHeaderAlignment(platform::TextAlignment::center);
    return column;
}

std::shared_ptr<platform::Button> pushButton(const std::string& title,
                                             const std::shared_ptr<platform::Object>& target,
                                             const platform::Selector& action, Rect frame) {
    auto button = platform::Button::buttonWithTitle(title, target, action);
    button->setBezelStyle(platform::BezelStyle::rounded);
    button->setFrame(frame);
    return button;
}

std::string localized(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

// "address" alone, or "address  [user]".
std::string serverText(const ServerEntry& entry) {
    if (entry.username.empty()) return entry.address;
    return entry.address + "  [" + entry.username + "]";
}

}  // namespace

std::shared_ptr<AutoConnectSettingsWindowController> AutoConnectSettingsWindowController::sharedSelf() {
    return std::static_pointer_cast<AutoConnectSettingsWindowController>(shared_from_this());
}

void AutoConnectSettingsWindowController::showWindow() {
    auto& application = platform::current().application();
    // A window still on screen is only brought forward, with its list as it stands; after a close,
    // a fresh window and a freshly loaded list replace it.
    if (window && window->isVisible()) {
        window->makeKeyAndOrderFront(nullptr);
        application.activateIgnoringOtherApps(true);
        return;
    }
    // The list must be loaded before buildWindow, because makeTableView calls reloadData, which
    // reads servers.
    servers = ServerStore::load();
    buildWindow();
    window->makeKeyAndOrderFront(nullptr);
    application.activateIgnoringOtherApps(true);
}

void AutoConnectSettingsWindowController::buildWindow() {
    using namespace platform::WindowStyleMask;
    window = platform::Window::make(Rect::make(0, 0, 560, 400), titled | closable);
    window->setTitle(kWindowTitle);
    window->center();
    // The window holds its delegate weakly, so the controller's own owner keeps it alive.
    // sharedSelf needs the controller to be owned through a shared_ptr.
    window->setDelegate(sharedSelf());
    window->setContentView(makeContentView());
}

std::shared_ptr<platform::View> AutoConnectSettingsWindowController::makeContentView() {
    // Origins are at the bottom left: the legend at y = 360 is the top row and the buttons at y =
    // 20 are the bottom row.
    auto content = platform::View::make(Rect::make(0, 0, 560, 400));

    auto legend = platform::TextField::labelWithString(kLegend);
    legend->setFrame(Rect::make(20, 360, 520, 20));
    legend->setFont(platform::Font::systemFont(12));
    legend->setTextColor(platform::ColorRole::secondaryLabel);
    content->addSubview(legend);

    auto scrollView = platform::ScrollView::make(Rect::make(20, 60, 520, 290));
    scrollView->setHasVerticalScroller(true);
    scrollView->setBorderType(platform::BorderType::bezelBorder);
    tableView = makeTableView();
    scrollView->setDocumentView(tableView);
    content->addSubview(scrollView);

    auto self = sharedSelf();
    // Each selector string must match one of the names performAction handles, or the click does
    // nothing.
    content->addSubview(pushButton("＋ 追加…", self, "addServer", Rect::make(20, 20, 90, 28)));
    editButton = pushButton("✎ 編集…", self, "editServer", Rect::make(116, 20, 90, 28));
    // Edit and remove start off because a new table has no selection; tableSelectionChanged turns
    // them on.
    editButton->setEnabled(false);
    content->addSubview(editButton);
    removeButton = pushButton("－ 削除", self, "removeServer", Rect::make(212, 20, 90, 28));
    removeButton->setEnabled(false);
    content->addSubview(removeButton);
    content->addSubview(
        pushButton(localized("settings.add_mounted"), self, "addMountedShares", Rect::make(330, 20, 210, 28)));
    return content;
}

std::shared_ptr<platform::TableView> AutoConnectSettingsWindowController::makeTableView() {
    auto table = platform::TableView::make(Rect::make(0, 0, 520, 290));
    table->setHasHeaderView(true);
    table->addTableColumn(checkboxColumn(kFavoriteColumn, "♡"));
    table->addTableColumn(checkboxColumn(kAutoConnectColumn, "★"));
    auto info = platform::TableColumn::make(kInfoColumn);
    info->setTitle("サーバー");
    info->setWidth(420);
    table->addTableColumn(info);
    auto self = sharedSelf();
    table->setDataSource(self);
    table->setAllowsMultipleSelection(false);
    table->setTarget(self);
    table->setAction("tableSelectionChanged");
    table->setDoubleAction("editServer");
    table->setRowHeight(22);
    table->reloadData();
    return table;
}

long AutoConnectSettingsWindowController::numberOfRows(platform::TableView&) {
    return static_cast<long>(servers.size());
}

std::shared_ptr<platform::View> AutoConnectSettingsWindowController::viewFor(platform::TableView&,
                                                                             const platform::TableColumn& column,
                                                                             long row) {
    // A row outside the list gets no cell.
    if (!isRow(row)) return nullptr;
    const ServerEntry& entry = servers[static_cast<size_t>(row)];
    // The check box actions end in a colon, so performAction passes the clicked box as sender.
    if (column.identifier() == kFavoriteColumn) return makeCheckboxCell("toggleFavorite:", entry.favorite, row);
    if (column.identifier() == kAutoConnectColumn)
        return makeCheckboxCell("toggleAutoConnect:", entry.autoConnect, row);
    auto label = platform::TextField::labelWithString(serverText(entry));
    label->setLineBreakMode(platform::LineBreakMode::truncatingTail);
    return label;
}

std::shared_ptr<platform::View> AutoConnectSettingsWindowController::makeCheckboxCell(
    const platform::Selector& action, bool ticked, long row) {
    auto box = platform::Button::checkboxWithTitle("", sharedSelf(), action);
    box->setState(ticked ? platform::ControlStateValue::on : platform::ControlStateValue::off);
    // The tag records which entry the box belongs to; setFlag reads it back and checks it with
    // isRow before using it.
    box->setTag(row);
    // The box is placed by its constraints, centred in the container at whatever size the table
    // gives the cell.
    box->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto container = platform::View::make(Rect{});
    container->addSubview(box);
    platform::LayoutConstraint::activateConstraints({
        platform::constraintEqualToAnchor(box->centerXAnchor(), container->centerXAnchor()),
        platform::constraintEqualToAnchor(box->centerYAnchor(), container->centerYAnchor()),
    });
    return container;
}

void AutoConnectSettingsWindowController::tableSelectionChanged() {
    // selectedRow is negative when nothing is selected, which turns both buttons off.
    setRowButtonsEnabled(tableView && tableView->selectedRow() >= 0);
}

void AutoConnectSettingsWindowController::setRowButtonsEnabled(bool enabled) {
    if (removeButton) removeButton->setEnabled(enabled);
    if (editButton) editButton->setEnabled(enabled);
}

void AutoConnectSettingsWindowController::toggleFavorite(platform::Button* sender) {
    setFlag(sender, &ServerEntry::favorite);
}

void AutoConnectSettingsWindowController::toggleAutoConnect(platform::Button* sender) {
    setFlag(sender, &ServerEntry::autoConnect);
}

void AutoConnectSettingsWindowController::setFlag(platform::Button* sender, bool ServerEntry::*flag) {
    if (!sender || !isRow(sender->tag())) return;
    // flag is a pointer to a member: for toggleFavorite this sets servers[tag].favorite to true
    // exactly when the box is now on.
    servers[static_cast<size_t>(sender->tag())].*flag = sender->state() == platform::ControlStateValue::on;
    ServerStore::save(servers);
}

void AutoConnectSettingsWindowController::removeServer() {
    if (!tableView) return;
    const long row = tableView->selectedRow();
    // isRow also rejects the negative row that means no selection.
    if (!isRow(row)) return;
    // The password goes first: a list saved without the server must not
    // leave its password behind.
    KeychainHelper::deletePassword(servers[static_cast<size_t>(row)].address);
    // The entry is erased before reloadData, so the rows below it move up by one.
    servers.erase(servers.begin() + row);
    ServerStore::save(servers);
    tableView->reloadData();
    // Nothing stays selected while edit and remove are off.
    tableView->deselectAll();
    setRowButtonsEnabled(false);
}

void AutoConnectSettingsWindowController::addMountedShares() {
    // Without a provider the result counts as empty, so the user sees the "none" alert.
    std::vector<ServerEntry> added = unsavedMountedShares ? unsavedMountedShares(servers) : std::vector<ServerEntry>{};
    if (added.empty()) {
        auto alert = platform::Alert::make();
        alert->setMessageText(localized("settings.add_mounted.none"));
        alert->setInformativeText(localized("settings.add_mounted.none_detail"));
        alert->addButtonWithTitle(localized("button.ok"));
        alert->runModal();
        return;
    }
    // New entries go to the end of the list, after the saved ones.
    for (ServerEntry& entry : added) servers.push_back(std::move(entry));
    ServerStore::save(servers);
    if (tableView) tableView->reloadData();
}

bool AutoConnectSettingsWindowController::performAction(const platform::Selector& action,
                                                        platform::Object* sender) {
    // Unknown selectors return false and nothing is called.
    if (action == "addServer") addServer();
    else if (action == "editServer") editServer();
    else if (action == "removeServer") removeServer();
    else if (action == "addMountedShares") addMountedShares();
    else if (action == "tableSelectionChanged") tableSelectionChanged();
    else if (action == "toggleFavorite:") toggleFavorite(dynamic_cast<platform::Button*>(sender));
    else if (action == "toggleAutoConnect:") toggleAutoConnect(dynamic_cast<platform::Button*>(sender));
    else return false;
    return true;
}

}  // namespace lanterra
