#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/values/Error.h"
#include "platform/windows/Image.h"
#include "platform/values/Url.h"

namespace lanterra {

// What reading a directory gave, ready to fill its submenu: the entries to
// show, in the order shown, with their icons, and how many there were in
// all; or the error that stopped the read. Made off the main thread.
struct DirectoryListing {
    struct Entry {
        std::string name;
        platform::Url url;
        bool isDir = false;
        platform::Image icon;
    };

    std::optional<platform::Error> error;
    // Folders first, then files, each in the user's order; at most the
    // submenu's item limit.
    std::vector<Entry> shown;
    // Every entry listed, shown or not.
    std::size_t total = 0;
};

}  // namespace lanterra
