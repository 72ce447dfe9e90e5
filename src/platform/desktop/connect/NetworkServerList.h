#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _GFileInfo GFileInfo;

namespace lanterra::desktop {

// A server that announces a file-sharing service on the local network.
struct NetworkServer {
    // The name it announces, as a person reads it ("Living Room NAS").
    std::string name;
    // Where it serves, as GVfs resolved the announcement ("smb://192.0.2.7:445/").
    std::string address;

    bool operator==(const NetworkServer&) const = default;
};

// The servers announcing file sharing on the local network, as the desktop's
// file manager finds them: GVfs's DNS-SD location (dns-sd://local/), listed
// through GIO asynchronously on the main thread's GLib context and listed
// again whenever GVfs's monitor of that location reports a change. Only
// services of a protocol Lanterra mounts are kept. Where discovery fails (no
// GVfs network backend, no Avahi) the list stays empty and the failure is
// logged once.
class NetworkServerList {
public:
    using Changed = std::function<void(const std::vector<NetworkServer>& servers)>;
    using Log = std::function<void(std::string_view line)>;

    // `location` is the folder whose entries are the announced services.
    explicit NetworkServerList(Log log, std::string location = "dns-sd://local/");
    ~NetworkServerList();
    NetworkServerList(const NetworkServerList&) = delete;
    NetworkServerList& operator=(const NetworkServerList&) = delete;

    // Starts watching: `changed` hears the servers after each listing, sorted
    // by name as a person would sort them. Watching again restarts.
    void watch(Changed changed);
    // Stops watching; `changed` is not called again.
    void stop();

    // The server an entry of the location announces, if it is one Lanterra
    // can connect to: its target URI parses as a server address of a
    // supported protocol, without a password.
    static std::optional<NetworkServer> serverOf(GFileInfo* entry);

private:
    struct Watch;
    Log log_;
    std::string location_;
    std::shared_ptr<std::atomic<bool>> failureLogged_;
    std::shared_ptr<Watch> current_;
};

}  // namespace lanterra::desktop
