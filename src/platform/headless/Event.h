#pragma once

#include <string>

namespace lanterra::headless {

// One thing the program did to the outside world.
struct Event {
    std::string kind;    // "openURL", "log", "terminate", "defaults.set", "keychain.add",
                         // "keychain.update", "keychain.delete", "script",
                         // "statusItem", "activationPolicy", "updater.create", "eject",
                         // "updater.check", "listDirectory", "mountedVolumes",
                         // "accessibility.prompt", "activate", "launch",
                         // "loginItem.register", "loginItem.unregister"
    std::string detail;  // the URL, the log line, the key, the script source, ...
    // Details by kind: "openURL" and "eject" the URL's text; "log" the line with control
    // characters escaped; "defaults.set" the key; "keychain.*"
    // "service=<service> account=<account>" (never the data); "script" the
    // source; "statusItem" the length ("-1"); "activationPolicy" "regular",
    // "accessory" or "prohibited"; "updater.create" "startingUpdater=true" or
    // "startingUpdater=false"; "listDirectory" the directory's path;
    // "accessibility.prompt" "trusted" or "untrusted", the trust when asked;
    // "activate" "ignoringOtherApps=true" or "=false";
    // "launch" the executable's path (the launcher's launches() have the arguments);
    // "loginItem.*" "ok" or the code of the error it answered;
    // "terminate", "updater.check" and "mountedVolumes" nothing.

    bool operator==(const Event&) const = default;
};

}  // namespace lanterra::headless
