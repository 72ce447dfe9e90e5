#pragma once

#include <map>
#include <string>

#include "platform/ProcessLog.h"
#include "platform/UserDefaults.h"

namespace lanterra::desktop {

// The user defaults kept in one JSON file per user. The file is read on
// first use and kept in memory; every change is written through at once,
// atomically, into a file only its owner can read (0600) in a directory only
// its owner can enter (0700).
//
// A file that is not a JSON object is never overwritten: it is renamed aside
// (defaults.json.corrupt-1, -2, ...), one line says so in the process log,
// and the defaults start empty. A failed write is logged (one line per
// failure) and the new value still holds for the rest of the process.
class JsonUserDefaults : public platform::UserDefaults {
public:
    JsonUserDefaults(std::string filePath, platform::ProcessLog& log);

    // $XDG_CONFIG_HOME/lanterra/defaults.json, with ~/.config in place of
    // XDG_CONFIG_HOME when it is unset or not an absolute path.
    static std::string defaultFilePath();

    std::optional<platform::Value> object(const std::string& key) const override;
    void setObject(const std::string& key, platform::Value value) override;
    void removeObject(const std::string& key) override;

private:
    void loadIfNeeded() const;
    void setAside(const std::string& reason) const;
    void save();

    std::string filePath_;
    platform::ProcessLog& log_;
    mutable bool loaded_ = false;
    // Set while an unreadable file could not be renamed aside, so that no
    // write replaces it.
    mutable bool unreadableFileInPlace_ = false;
    mutable std::map<std::string, platform::Value> values_;
};

}  // namespace lanterra::desktop
