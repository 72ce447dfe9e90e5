/*
 * Turns a saved server into a mount request that names the keychain item holding its password,
 * then asks the platform's share mounting to carry it out. An address that does not parse is
 * logged with the reason and reported to `completion` as failed.
 */
#include "servers/ServerMountRequest.h"

#include "platform/runtime/Platform.h"
#include "platform/services/ShareMounting.h"
#include "servers/KeychainHelper.h"

namespace lanterra::ServerMountRequest {

Built forServer(const ServerEntry& entry) {
    auto parsed = platform::ServerAddress::parse(entry.address);
    // A parse problem is handed back as it is, so the caller learns the reason instead of getting
    // a request.
    if (const auto* problem = std::get_if<platform::ServerAddressProblem>(&parsed)) return *problem;
    const auto& address = std::get<platform::ServerAddress>(parsed);
    platform::MountRequest request{address.shareUrl(), entry.username, std::nullopt};
    if (request.user.empty() && address.user()) request.user = *address.user();
    // The item is named by the address exactly as stored; whether it holds
    // a password is found out only when the server asks for one.
    request.passwordItem = platform::MountRequest::SecretItem{KeychainHelper::kKeychainService, entry.address};
    return request;
}

void mount(const ServerEntry& entry, platform::ShareMounting::MountCompletion completion, bool showsFailure) {
    auto built = forServer(entry);
    if (auto* request = std::get_if<platform::MountRequest>(&built)) {
        request->showsFailure = showsFailure;
        // Without a share-mounting service the call returns without mounting and without calling
        // `completion`.
        if (auto* mounting = platform::current().shareMounting()) mounting->mountShare(*request, std::move(completion));
        return;
    }
    const auto problem = std::get<platform::ServerAddressProblem>(built);
    const std::string name =
        entry.address.find('@') == std::string::npos ? "“" + entry.address + "”" : "a saved server";
    platform::current().processLog().log("Lanterra mount error: the address of " + name + " cannot be mounted: " +
                                         platform::current().mainBundle().localizedString(
                                             platform::localizationKey(problem)));
    // The failure is posted to the main queue, so `completion` never runs before `mount` itself
    // has returned.
    if (completion) {
        platform::current().mainQueue().async(
            [completion = std::move(completion)] { completion(platform::MountOutcome::failed, std::nullopt); });
    }
}

}  // namespace lanterra::ServerMountRequest
