#pragma once

#include <optional>
#include <string>

#include "platform/values/Url.h"

namespace lanterra::platform {

// The application's own bundle: its location, its information dictionary,
// its resources and its string tables.
class Bundle {
public:
    virtual ~Bundle() = default;
    // The text of `key` in the default string table of the user's language;
    // the key itself when the table has no text for it.
    virtual std::string localizedString(const std::string& key) const = 0;
    // A value of the information dictionary, such as "CFBundleShortVersionString".
    virtual std::optional<std::string> infoDictionaryValue(const std::string& key) const = 0;
    virtual Url bundleUrl() const = 0;
    virtual std::optional<Url> urlForResource(const std::string& name, const std::string& type) const = 0;
};

}  // namespace lanterra::platform
