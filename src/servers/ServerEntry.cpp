#include "servers/ServerEntry.h"

#include "platform/values/Url.h"

namespace lanterra {

namespace {

const std::string kAddressKey = "address";
const std::string kUsernameKey = "username";
const std::string kFavoriteKey = "favorite";
const std::string kAutoConnectKey = "autoConnect";

// The value stored under `key` when it holds a T; null when the key is
// missing or holds another type.
template <class T>
const T* storedValue(const platform::Dictionary& dictionary, const std::string& key) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return nullptr;
    return found->second.as<T>();
}

// A flag that is missing or holds anything but a boolean reads as true.
bool storedFlag(const platform::Dictionary& dictionary, const std::string& key) {
    const bool* flag = storedValue<bool>(dictionary, key);
    return flag ? *flag : true;
}

}  // namespace

std::string ServerEntry::displayName() const {
    auto url = platform::Url::parse(address);
    if (!url) return address;
    // Without a host (an address typed without a scheme, such as "nas") the
    // whole address names the server.
    std::string server = url->host().value_or(address);
    return url->lastPathComponent() + "  (" + server + ")";
}

platform::Dictionary ServerEntry::toDictionary() const {
    return platform::Dictionary{
        {kAddressKey, platform::Value(address)},
        {kUsernameKey, platform::Value(username)},
        {kFavoriteKey, platform::Value(favorite)},
        {kAutoConnectKey, platform::Value(autoConnect)},
    };
}

std::optional<ServerEntry> ServerEntry::fromDictionary(const platform::Dictionary& dictionary) {
    const std::string* storedAddress = storedValue<std::string>(dictionary, kAddressKey);
    if (!storedAddress) return std::nullopt;
    const std::string* storedUsername = storedValue<std::string>(dictionary, kUsernameKey);
    return ServerEntry{
        *storedAddress,
        storedUsername ? *storedUsername : std::string(),
        storedFlag(dictionary, kFavoriteKey),
        storedFlag(dictionary, kAutoConnectKey),
    };
}

}  // namespace lanterra
