#include "servers/ServerStore.h"

#include "platform/runtime/Platform.h"

namespace lanterra::ServerStore {

std::vector<ServerEntry> load() {
    auto stored = platform::current().standardUserDefaults().array(kServers);
    if (!stored) return {};

    // The list is read as a whole: a single element that is not a record
    // means the stored value is not ours to interpret, so nothing loads.
    std::vector<const platform::Dictionary*> records;
    records.reserve(stored->size());
    for (const platform::Value& element : *stored) {
        const auto* record = element.as<platform::Dictionary>();
        if (!record) return {};
        records.push_back(record);
    }

    // A record without a usable address is skipped; it stays in the stored
    // value until the next save writes the list without it.
    std::vector<ServerEntry> servers;
    servers.reserve(records.size());
    for (const platform::Dictionary* record : records) {
        if (auto entry = ServerEntry::fromDictionary(*record)) servers.push_back(std::move(*entry));
    }
    return servers;
}

void save(const std::vector<ServerEntry>& servers) {
    platform::Array records;
    records.reserve(servers.size());
    for (const ServerEntry& server : servers) records.emplace_back(server.toDictionary());
    // An empty list is written as an empty array: the key always exists once
    // the list has been saved.
    platform::current().standardUserDefaults().setObject(kServers, platform::Value(std::move(records)));
}

}  // namespace lanterra::ServerStore
