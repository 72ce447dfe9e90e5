/*
 * Serves bundle data from memory: localized strings from two tables, information dictionary
 * values, and resource URLs built under the bundle path the test set.
 */
#include "platform/headless/services/HeadlessBundle.h"

namespace lanterra::headless {

HeadlessBundle::HeadlessBundle()
    : info_{{"CFBundleShortVersionString", "1.0.0"},
            {"CFBundleVersion", "1"},
            {"NSHumanReadableCopyright", "\u00A9 Lanterra"}},
      resources_{"AppsLogo.png"} {}

// Texts set one by one win over the loaded table; a key found in neither comes back as itself.
std::string HeadlessBundle::localizedString(const std::string& key) const {
    if (auto text = strings_.text(key)) return *text;
    if (auto text = loaded_.text(key)) return *text;
    return key;
}

std::optional<std::string> HeadlessBundle::infoDictionaryValue(const std::string& key) const {
    auto it = info_.find(key);
    if (it == info_.end()) return std::nullopt;
    return it->second;
}

platform::Url HeadlessBundle::bundleUrl() const { return platform::Url::fileUrl(path_, true); }

std::optional<platform::Url> HeadlessBundle::urlForResource(const std::string& name, const std::string& type) const {
    // An empty type means `name` is the whole file name, so ("AppsLogo", "png") and
    // ("AppsLogo.png", "") find the same resource.
    const auto file = type.empty() ? name : name + "." + type;
    if (!resources_.contains(file)) return std::nullopt;
    return platform::Url::fileUrl(path_ + "/Contents/Resources/" + file);
}

void HeadlessBundle::setResourceAvailable(const std::string& name, const std::string& type, bool available) {
    const auto file = type.empty() ? name : name + "." + type;
    if (available)
        resources_.insert(file);
    else
        resources_.erase(file);
}

}  // namespace lanterra::headless
