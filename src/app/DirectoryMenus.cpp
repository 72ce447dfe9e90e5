// Directory submenus: each shows a placeholder until it has stayed open for
// half a second, then lists its directory once, folders first, at most
// itemLimit entries. Listing a share can be slow, so directories the pointer
// merely passes over are never read.

#include <algorithm>
#include <any>
#include <deque>
#include <string_view>
#include <utility>

#include "app/AppDelegate.h"
#include "app/DirectoryMenu.h"
#include "platform/Text.h"

namespace lanterra {

namespace {

constexpr double kDwellSeconds = 0.5;
const std::string kOpenInFinderTitle = "Finderで開く";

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

// One child of the listed directory. The name points into the listing (or
// into the fallback names) so that sorting moves no strings.
struct Entry {
    std::string_view name;
    platform::UrlWithResources* child;
    bool isDir;
};

// Folders before files; within each kind, the user's localised
// case-insensitive order.
bool comesBefore(const Entry& a, const Entry& b) {
    if (a.isDir != b.isDir) return a.isDir;
    return platform::localizedCaseInsensitiveCompare(a.name, b.name) ==
           platform::ComparisonResult::orderedAscending;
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

void AppDelegate::scheduleDwellLoad(DirectoryMenu& menu) {
    if (menu.dwellTimer) {
        menu.dwellTimer->invalidate();
        menu.dwellTimer.reset();
    }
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
            // Set before reading, so a failed listing also counts as loaded.
            target->loaded = true;
            self->populate(*target);
            target->update();
        },
        platform::RunLoopMode::common);
}

void AppDelegate::populate(DirectoryMenu& menu) {
    menu.removeAllItems();
    if (!menu.directoryURL) return;
    const platform::Url& directory = *menu.directoryURL;
    const auto self = sharedSelf();
    auto& platform = platform::current();

    menu.addItem(openFileItem(kOpenInFinderTitle, directory, self));
    menu.addItem(platform::MenuItem::separatorItem());

    using platform::ResourceKey;
    auto listing = platform.fileManager().contentsOfDirectory(
        directory, {ResourceKey::isDirectory, ResourceKey::localizedName, ResourceKey::name},
        platform::DirectoryEnumerationOptions::skipsHiddenFiles);
    if (!listing) {
        const platform::Error& error = listing.error();
        platform.processLog().log("Lanterra populate error for " + directory.path() + ": " +
                                  error.fullDescription());
        menu.addItem(disabledItem("（読み込めません: " + error.localizedDescription + "）"));
        return;
    }
    std::vector<platform::UrlWithResources>& children = *listing;
    if (children.empty()) {
        menu.addItem(disabledItem("（空）"));
        return;
    }

    // A child whose values cannot be read is listed as a file under the last
    // component of its URL; those names live here (a deque keeps them in
    // place while it grows).
    std::deque<std::string> fallbackNames;
    std::vector<Entry> entries;
    entries.reserve(children.size());
    for (platform::UrlWithResources& child : children) {
        const platform::ResourceValues* values = child.values ? &*child.values : nullptr;
        std::string_view name;
        if (values && values->localizedName) {
            name = *values->localizedName;
        } else if (values && values->name) {
            name = *values->name;
        } else {
            name = fallbackNames.emplace_back(child.url.lastPathComponent());
        }
        entries.push_back(Entry{name, &child, values && values->isDirectory.value_or(false)});
    }

    // Only the entries that are shown need to be in order: the rest are
    // merely counted.
    const size_t limit = static_cast<size_t>(std::max<std::int64_t>(itemLimit, 0));
    const size_t shown = std::min(entries.size(), limit);
    if (shown == entries.size()) {
        std::sort(entries.begin(), entries.end(), comesBefore);
    } else {
        std::partial_sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(shown), entries.end(),
                          comesBefore);
    }

    for (size_t index = 0; index < shown; ++index) {
        const Entry& entry = entries[index];
        platform::Url& url = entry.child->url;
        std::shared_ptr<platform::MenuItem> item;
        if (entry.isDir) {
            item = platform::MenuItem::make(std::string(entry.name));
            item->setImage(icon(url));
            item->setSubmenu(makeDirectoryMenu(url));
        } else {
            item = platform::MenuItem::make(std::string(entry.name), "openFile:");
            item->setTarget(self);
            item->setImage(icon(url));
            item->setRepresentedObject(std::move(url));
        }
        menu.addItem(std::move(item));
    }

    if (entries.size() > shown) {
        menu.addItem(platform::MenuItem::separatorItem());
        menu.addItem(openFileItem("…他 " + std::to_string(entries.size() - shown) + " 件（Finderで開く）",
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

// Closing a submenu during the dwell cancels the pending read; the next
// opening starts the wait afresh.
void AppDelegate::menuDidClose(platform::Menu& menu) {
    auto* directory = dynamic_cast<DirectoryMenu*>(&menu);
    if (!directory || !directory->dwellTimer) return;
    directory->dwellTimer->invalidate();
    directory->dwellTimer.reset();
}

}  // namespace lanterra
