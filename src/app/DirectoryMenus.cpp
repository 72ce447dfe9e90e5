// Directory submenus: each shows a placeholder until it has stayed open for
// half a second, then lists its directory once, folders first, at most
// itemLimit entries. Listing a share can be slow, so directories the pointer
// merely passes over are never read; and a share can stop answering, so the
// read runs off the main thread and the submenu fills when it arrives. Where
// a tray host draws the menu and cannot redraw a submenu it shows, the
// platform asks for submenus to be listed ahead instead, with no dwell.

#include <algorithm>
#include <any>
#include <cstdint>
#include <string_view>
#include <utility>

#include "app/AppDelegate.h"
#include "app/DirectoryMenu.h"
#include "platform/text/Text.h"

namespace lanterra {

namespace {

constexpr double kDwellSeconds = 0.5;
// How long a listing may take before the submenu says the share is not
// responding (it goes on waiting, and fills in when the listing comes).
constexpr double kNotRespondingSeconds = 3;
const std::string kNotRespondingKey = "menu.not_responding";

std::shared_ptr<platform::MenuItem> disabledItem(std::string title) {
    auto item = platform::MenuItem::make(std::move(title));
    item->setEnabled(false);
    return item;
}

// An item that opens `url` through openFile:.
std::shared_ptr<platform::MenuItem> openFileItem(std::string title, platform::Url url,
                                                 const std::shared_ptr<platform::Object>& target) {
    auto item = platform::MenuItem::make(std::move(title), "openFile:");
    item->setTarget(target);
    item->setRepresentedObject(std::move(url));
    return item;
}

// One child of the listed directory: the name it shows under (pointing into
// the listing), its place in the listing and its kind.
struct Entry {
    const char* nameData;
    std::uint32_t nameLength;
    std::uint32_t index : 31;
    std::uint32_t isDir : 1;

    std::string_view name() const { return std::string_view(nameData, nameLength); }
};

// Folders before files; within each kind, the user's localised
// case-insensitive order. Names that order the same ("Notes" and "notes")
// go by their bytes, then by their place in the listing, so that the same
// directory always shows in the same order.
bool comesBefore(const Entry& a, const Entry& b) {
    if (a.isDir != b.isDir) return a.isDir;
    switch (platform::localizedCaseInsensitiveCompare(a.name(), b.name())) {
        case platform::ComparisonResult::orderedAscending: return true;
        case platform::ComparisonResult::orderedDescending: return false;
        case platform::ComparisonResult::orderedSame: break;
    }
    if (const int bytes = a.name().compare(b.name()); bytes != 0) return bytes < 0;
    return a.index < b.index;
}

// The child at `index` as it is ordered: the localized name wins, then the
// name; a child without either, or whose values could not be read, goes by
// its file name (and one that could not be read counts as a file). The name
// points into the listing's one block of names.
Entry entryAt(const platform::DirectoryEntries& children, std::size_t index) {
    std::string_view name = children.fileName(index);
    if (auto localized = children.localizedName(index)) {
        name = *localized;
    } else if (auto plain = children.name(index)) {
        name = *plain;
    }
    return Entry{name.data(), static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(index),
                 children.isDirectory(index) ? 1u : 0u};
}

// The first `count` children in the order shown, in that order; `count` is
// at most the number of children. Only they
// are kept: a heap of them whose top is the last one so far, which every
// other child is compared with, so a listing of a million children costs
// no more memory than the few shown.
std::vector<Entry> firstInOrder(const platform::DirectoryEntries& children, std::size_t count) {
    std::vector<Entry> first;
    first.reserve(count);
    if (count == 0) return first;
    for (std::size_t index = 0; index < children.size(); ++index) {
        const Entry entry = entryAt(children, index);
        if (first.size() < count) {
            first.push_back(entry);
            if (first.size() == count) std::make_heap(first.begin(), first.end(), comesBefore);
            continue;
        }
        if (!comesBefore(entry, first.front())) continue;
        std::pop_heap(first.begin(), first.end(), comesBefore);
        first.back() = entry;
        std::push_heap(first.begin(), first.end(), comesBefore);
    }
    std::sort_heap(first.begin(), first.end(), comesBefore);
    return first;
}

}  // namespace

std::shared_ptr<DirectoryMenu> AppDelegate::makeDirectoryMenu(const platform::Url& directoryURL) {
    auto menu = std::make_shared<DirectoryMenu>();
    menu->directoryURL = directoryURL;
    menu->setDelegate(sharedSelf());
    showWaitingPlaceholder(*menu);
    return menu;
}

void AppDelegate::showWaitingPlaceholder(DirectoryMenu& menu) {
    menu.removeAllItems();
    menu.addItem(disabledItem("\u2026"));
}

void AppDelegate::showNotResponding(DirectoryMenu& menu) {
    menu.removeAllItems();
    menu.addItem(disabledItem(platform::current().mainBundle().localizedString(kNotRespondingKey)));
}

void AppDelegate::stopStallTimer(DirectoryMenu& menu) {
    if (menu.stallTimer) menu.stallTimer->invalidate();
    menu.stallTimer.reset();
}

void AppDelegate::scheduleDwellLoad(DirectoryMenu& menu) {
    if (menu.dwellTimer) {
        menu.dwellTimer->invalidate();
        menu.dwellTimer.reset();
    }
    // Listed ahead already: nothing to wait for.
    if (menu.awaitedListing && menu.awaitedListing->prefetched) return;
    menu.awaitedListing.reset();
    stopStallTimer(menu);
    if (menu.loaded) return;

    // The timer holds neither the delegate nor the submenu: if either has
    // gone by the time it fires, it does nothing. Common modes let it fire
    // while the menu is being tracked.
    menu.dwellTimer = platform::current().mainRunLoop().addTimer(
        kDwellSeconds, false,
        [weakDelegate = weakSelf(), weakMenu = menu.weak_from_this()](platform::Timer&) {
            auto self = weakDelegate.lock();
            auto target = std::static_pointer_cast<DirectoryMenu>(weakMenu.lock());
            if (!self || !target) return;
            target->dwellTimer.reset();
            self->requestListing(*target);
        },
        platform::RunLoopMode::common);
}

void AppDelegate::requestListing(DirectoryMenu& menu, bool prefetched) {
    auto request = std::make_shared<DirectoryMenu::ListingRequest>();
    request->prefetched = prefetched;
    menu.awaitedListing = request;
    if (!menu.directoryURL) {
        // Nothing to read: the submenu stays empty.
        menu.loaded = true;
        menu.awaitedListing.reset();
        populate(menu, DirectoryListing{});
        menu.update();
        return;
    }

    // A listing that takes long says so, in place of the placeholder, until
    // it comes; the timer holds nothing, like the dwell's.
    stopStallTimer(menu);
    menu.stallTimer = platform::current().mainRunLoop().addTimer(
        kNotRespondingSeconds, false,
        [weakDelegate = weakSelf(), weakMenu = menu.weak_from_this(),
         weakRequest = std::weak_ptr<DirectoryMenu::ListingRequest>(request)](platform::Timer&) {
            auto self = weakDelegate.lock();
            auto target = std::static_pointer_cast<DirectoryMenu>(weakMenu.lock());
            auto awaited = weakRequest.lock();
            if (!self || !target || !awaited || target->awaitedListing != awaited) return;
            target->stallTimer.reset();
            self->showNotResponding(*target);
            target->update();
        },
        platform::RunLoopMode::common);

    // The work holds only what it reads; the completion holds the delegate,
    // the submenu and the request weakly, and does nothing when any has gone
    // (a submenu that closed meanwhile has let go of its request). Submenus
    // that wait for the same directory share one read.
    const platform::Url directory = *menu.directoryURL;
    const std::string lane = menu.volumeURL ? listingLane(*menu.volumeURL) : std::string();
    platform::current().backgroundWork().run<DirectoryListing>(
        "directory listing " + directory.string(), lane,
        [directory, limit = itemLimit] { return listDirectory(directory, limit); },
        [weakDelegate = weakSelf(), weakMenu = menu.weak_from_this(),
         weakRequest = std::weak_ptr<DirectoryMenu::ListingRequest>(request)](const DirectoryListing& listing) {
            auto self = weakDelegate.lock();
            auto target = std::static_pointer_cast<DirectoryMenu>(weakMenu.lock());
            auto awaited = weakRequest.lock();
            if (!self || !target || !awaited || target->awaitedListing != awaited) return;
            target->awaitedListing.reset();
            self->stopStallTimer(*target);
            target->loaded = true;
            self->populate(*target, listing);
            target->update();
        });
}

std::string AppDelegate::listingLane(const platform::Url& volumeURL) { return "volume " + volumeURL.string(); }

DirectoryListing AppDelegate::listDirectory(const platform::Url& directory, std::int64_t limit) {
    DirectoryListing listing;
    auto children = platform::current().fileManager().entriesOfDirectory(
        directory, platform::DirectoryEnumerationOptions::skipsHiddenFiles);
    if (!children) {
        listing.error = children.error();
        return listing;
    }
    listing.total = children->size();

    const std::size_t limitCount = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    const std::vector<Entry> entries = firstInOrder(*children, std::min(children->size(), limitCount));
    const std::size_t shown = entries.size();

    // URLs and icons only for what is shown.
    listing.shown.reserve(shown);
    for (size_t position = 0; position < shown; ++position) {
        const Entry& entry = entries[position];
        const bool isDir = entry.isDir != 0;
        // The URL the listing gave, also for a child whose values could not
        // be read (a folder then shows as a file but keeps its folder URL).
        platform::Url url = platform::Url::fileUrlInDirectory(directory, children->fileName(entry.index),
                                                              children->listedAsDirectory(entry.index));
        platform::Image image = icon(url);
        listing.shown.push_back(
            DirectoryListing::Entry{std::string(entry.name()), std::move(url), isDir, std::move(image)});
    }
    return listing;
}

void AppDelegate::populate(DirectoryMenu& menu, const DirectoryListing& listing) {
    menu.removeAllItems();
    if (!menu.directoryURL) return;
    const platform::Url& directory = *menu.directoryURL;
    const auto self = sharedSelf();

    // The file manager as the workspace names it: "Finderで開く" where it is
    // the Finder.
    const std::string fileManager = platform::current().workspace().fileManagerName();
    menu.addItem(openFileItem(fileManager + "で開く", directory, self));
    menu.addItem(platform::MenuItem::separatorItem());

    if (listing.error) {
        const platform::Error& error = *listing.error;
        platform::current().processLog().log("Lanterra populate error for " + directory.path() + ": " +
                                             error.fullDescription());
        menu.addItem(disabledItem("（読み込めません: " + error.localizedDescription + "）"));
        return;
    }
    if (listing.total == 0) {
        menu.addItem(disabledItem("（空）"));
        return;
    }

    for (const DirectoryListing::Entry& entry : listing.shown) {
        std::shared_ptr<platform::MenuItem> item;
        if (entry.isDir) {
            item = platform::MenuItem::make(entry.name);
            item->setImage(entry.icon);
            auto submenu = makeDirectoryMenu(entry.url);
            submenu->volumeURL = menu.volumeURL;
            item->setSubmenu(std::move(submenu));
        } else {
            item = platform::MenuItem::make(entry.name, "openFile:");
            item->setTarget(self);
            item->setImage(entry.icon);
            item->setRepresentedObject(entry.url);
        }
        menu.addItem(std::move(item));
    }

    if (listing.total > listing.shown.size()) {
        menu.addItem(platform::MenuItem::separatorItem());
        menu.addItem(openFileItem("…他 " + std::to_string(listing.total - listing.shown.size()) +
                                      " 件（" + fileManager + "で開く）",
                                  directory, self));
    }
}

void AppDelegate::openFile(platform::MenuItem* sender) {
    if (!sender) return;
    const auto* url = std::any_cast<platform::Url>(&sender->representedObject());
    if (!url) return;
    // A file opens in its default application, a folder in the file
    // manager; a failure is not reported.
    platform::current().workspace().openURL(*url);
}

// The status menu needs nothing when it opens or closes.
void AppDelegate::menuWillOpen(platform::Menu& menu) {
    if (auto* directory = dynamic_cast<DirectoryMenu*>(&menu)) scheduleDwellLoad(*directory);
}

// Closing a submenu during the dwell cancels it; closing it while its
// listing is on the way discards the listing when it comes. Either way the
// submenu stays unloaded, and the next opening waits afresh (and then takes
// the listing still on the way rather than reading the directory again).
// A listing fetched ahead is kept: the host shows it at the next opening.
void AppDelegate::menuDidClose(platform::Menu& menu) {
    auto* directory = dynamic_cast<DirectoryMenu*>(&menu);
    if (!directory) return;
    if (directory->dwellTimer) {
        directory->dwellTimer->invalidate();
        directory->dwellTimer.reset();
    }
    // A listing fetched ahead is kept, and so is its word that the share
    // does not answer.
    if (directory->awaitedListing && directory->awaitedListing->prefetched) return;
    directory->awaitedListing.reset();
    stopStallTimer(*directory);
}

// Hosts that draw the menu themselves cannot redraw a submenu they show, so
// its directory is read before it opens, with no dwell: the submenus of an
// opened menu are read one level ahead of the pointer, each volume in its
// own lane, so a volume that stops answering holds back only its own.
void AppDelegate::menuNeedsPrefetch(platform::Menu& menu) {
    auto* directory = dynamic_cast<DirectoryMenu*>(&menu);
    if (!directory || directory->loaded) return;
    if (directory->awaitedListing && directory->awaitedListing->prefetched) return;
    if (directory->dwellTimer) {
        directory->dwellTimer->invalidate();
        directory->dwellTimer.reset();
    }
    requestListing(*directory, true);
}

}  // namespace lanterra
