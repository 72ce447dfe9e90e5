/*
 * Maps each permission kind to the texts shown for it, looked up by fixed keys in the main
 * bundle's string table; the request button uses one key for every kind.
 */
#include "permissions/ConnectPermissionKind.h"

#include "platform/runtime/Platform.h"

namespace lanterra {

namespace {

std::string localized(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

}  // namespace

std::string title(ConnectPermissionKind kind) {
    switch (kind) {
        case ConnectPermissionKind::accessibility: return localized("perm.accessibility.title");
        case ConnectPermissionKind::finderAutomation: return localized("perm.finder.title");
        // The last kind falls through to the return after the switch, which also covers any value
        // outside the enum.
        case ConnectPermissionKind::systemEventsAutomation: break;
    }
    return localized("perm.system_events.title");
}

std::string detail(ConnectPermissionKind kind) {
    switch (kind) {
        case ConnectPermissionKind::accessibility: return localized("perm.accessibility.detail");
        case ConnectPermissionKind::finderAutomation: return localized("perm.finder.detail");
        // The same fall-through as in title().
        case ConnectPermissionKind::systemEventsAutomation: break;
    }
    return localized("perm.system_events.detail");
}

std::string requestButtonTitle(ConnectPermissionKind /*kind*/) { return localized("perm.request_access"); }

}  // namespace lanterra
