/*
 * Keeps secrets in a map keyed by (service, account), and each call first consults the scripted
 * failures. A standing failure beats the one-shot write failure, which the first add or update to
 * reach it uses up. Adds, updates and deletes record their event before any failure is applied, so
 * failed calls are recorded too; lookups record nothing.
 */
#include "platform/headless/services/HeadlessKeychain.h"

namespace lanterra::headless {

namespace Status = platform::KeychainStatus;

std::string HeadlessKeychain::describe(const std::string& service, const std::string& account) {
    return "service=" + service + " account=" + account;
}

void HeadlessKeychain::setFailure(std::optional<std::int32_t> status) {
    // Setting success clears the standing failure, so calls go back to working normally instead of
    // answering success without acting.
    if (status == Status::success) status.reset();
    failure_ = status;
}

std::optional<std::int32_t> HeadlessKeychain::failure(bool isWrite) {
    // A standing failure answers before the one-shot write failure is looked at, so the one-shot
    // stays pending until the standing one is cleared.
    if (failure_) return failure_;
    if (isWrite && nextWriteFailure_) {
        auto status = nextWriteFailure_;
        nextWriteFailure_.reset();
        return status;
    }
    return std::nullopt;
}

std::int32_t HeadlessKeychain::add(const std::string& service, const std::string& account,
                                   const std::string& data) {
    record_.record("keychain.add", describe(service, account));
    if (auto status = failure(true)) return *status;
    // try_emplace leaves an existing item's data untouched, so adding the same item a second time
    // reports duplicateItem and keeps the first data.
    auto [it, inserted] = items_.try_emplace({service, account}, data);
    (void)it;
    return inserted ? Status::success : Status::duplicateItem;
}

std::int32_t HeadlessKeychain::update(const std::string& service, const std::string& account,
                                      const std::string& data) {
    record_.record("keychain.update", describe(service, account));
    if (auto status = failure(true)) return *status;
    auto it = items_.find({service, account});
    if (it == items_.end()) return Status::itemNotFound;
    it->second = data;
    return Status::success;
}

platform::KeychainLookup HeadlessKeychain::copyMatching(const std::string& service, const std::string& account) {
    if (auto status = failure(false)) return {*status, std::nullopt};
    auto it = items_.find({service, account});
    if (it == items_.end()) return {Status::itemNotFound, std::nullopt};
    return {Status::success, it->second};
}

std::int32_t HeadlessKeychain::remove(const std::string& service, const std::string& account) {
    record_.record("keychain.delete", describe(service, account));
    // Deletion passes isWrite as false, so a pending one-shot write failure does not touch it.
    if (auto status = failure(false)) return *status;
    return items_.erase({service, account}) > 0 ? Status::success : Status::itemNotFound;
}

void HeadlessKeychain::presetItem(const std::string& service, const std::string& account, std::string data) {
    items_.insert_or_assign({service, account}, std::move(data));
}

std::optional<std::string> HeadlessKeychain::storedData(const std::string& service,
                                                        const std::string& account) const {
    auto it = items_.find({service, account});
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

}  // namespace lanterra::headless
