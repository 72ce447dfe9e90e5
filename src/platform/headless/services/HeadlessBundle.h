#pragma once

// The application bundle: location, information dictionary, resources and
// string table, all given by the test. Nothing is read from disk unless a
// test loads a string table itself.

#include <map>
#include <set>
#include <string>

#include "platform/services/Bundle.h"
#include "platform/text/StringTable.h"

namespace lanterra::headless {

class HeadlessBundle final : public platform::Bundle {
public:
    HeadlessBundle();

    std::string localizedString(const std::string& key) const override;
    std::optional<std::string> infoDictionaryValue(const std::string& key) const override;
    platform::Url bundleUrl() const override;
    // <bundle>/Contents/Resources/<name>.<type>, for resources the bundle has.
    std::optional<platform::Url> urlForResource(const std::string& name, const std::string& type) const override;

    void setLocalizedString(const std::string& key, const std::string& text) { strings_.set(key, text); }
    // Takes its texts from a strings file (in place of a file loaded
    // before); texts set one by one keep priority.
    void loadStringTable(const std::string& path) { loaded_ = platform::StringTable::load(path); }
    void setInfoDictionaryValue(const std::string& key, const std::string& value) { info_[key] = value; }
    void removeInfoDictionaryValue(const std::string& key) { info_.erase(key); }
    void setBundlePath(const std::string& path) { path_ = path; }
    const std::string& bundlePath() const { return path_; }
    void setResourceAvailable(const std::string& name, const std::string& type, bool available);

private:
    platform::StringTable strings_;
    platform::StringTable loaded_;
    std::map<std::string, std::string> info_;
    std::string path_ = "/Applications/Lanterra.app";
    std::set<std::string> resources_;
};

}  // namespace lanterra::headless
