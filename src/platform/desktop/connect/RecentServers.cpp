#include "platform/desktop/connect/RecentServers.h"

#include <algorithm>


namespace lanterra::desktop {

std::vector<std::string> RecentServers::addresses() const {
    std::vector<std::string> list;
    const auto stored = defaults_.object(defaultsKey);
    const auto* array = stored ? stored->as<platform::Array>() : nullptr;
    if (!array) return list;
    for (const auto& entry : *array)
        if (const auto* text = entry.as<std::string>()) {
            // A file edited by hand may hold a password: it is never shown.
            // What is no address cannot be connected to, and might hide one.
            const auto address = platform::ServerAddress::from(*text, platform::ServerAddress::BareServer::smb);
            if (address) list.push_back(address->withoutPassword().string());
        }
    return list;
}

void RecentServers::remember(const platform::ServerAddress& server) {
    const std::string address = server.withoutPassword().string();
    auto list = addresses();
    list.erase(std::remove(list.begin(), list.end(), address), list.end());
    list.insert(list.begin(), address);
    if (list.size() > limit) list.resize(limit);
    platform::Array stored;
    for (auto& entry : list) stored.emplace_back(std::move(entry));
    defaults_.setObject(defaultsKey, platform::Value(std::move(stored)));
}

}  // namespace lanterra::desktop
