#include "platform/desktop/connect/RecentServers.h"

#include <algorithm>

#include "platform/desktop/connect/ServerAddress.h"

namespace lanterra::desktop {

std::vector<std::string> RecentServers::addresses() const {
    std::vector<std::string> list;
    const auto stored = defaults_.object(defaultsKey);
    const auto* array = stored ? stored->as<platform::Array>() : nullptr;
    if (!array) return list;
    for (const auto& entry : *array)
        if (const auto* text = entry.as<std::string>()) {
            // A file edited by hand may hold a password: it is never shown.
            const auto url = platform::Url::parse(*text);
            list.push_back(url ? ServerAddress::withoutPassword(*url) : *text);
        }
    return list;
}

void RecentServers::remember(const platform::Url& url) {
    const std::string address = ServerAddress::withoutPassword(url);
    auto list = addresses();
    list.erase(std::remove(list.begin(), list.end(), address), list.end());
    list.insert(list.begin(), address);
    if (list.size() > limit) list.resize(limit);
    platform::Array stored;
    for (auto& entry : list) stored.emplace_back(std::move(entry));
    defaults_.setObject(defaultsKey, platform::Value(std::move(stored)));
}

}  // namespace lanterra::desktop
