#include "platform/desktop/services/secrets/SecretServiceKeychain.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/desktop/runtime/GlibPointers.h"
#include "platform/text/Text.h"

namespace lanterra::desktop {

using platform::KeychainLookup;
namespace KeychainStatus = platform::KeychainStatus;

namespace {

// Lanterra's items: a generic password named by service and account. The
// schema name is stored with each item and matched on lookup.
const SecretSchema genericPasswordSchema = {
    "com.lanterra.GenericPassword",
    SECRET_SCHEMA_NONE,
    {
        {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableUnref>;
using OwnedSecret = std::unique_ptr<SecretValue, SecretValueUnref>;

// The attributes that identify one item. The table borrows the strings.
Attributes attributesFor(const std::string& service, const std::string& account) {
    Attributes table(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(table.get(), const_cast<char*>("service"), const_cast<char*>(service.c_str()));
    g_hash_table_insert(table.get(), const_cast<char*>("account"), const_cast<char*>(account.c_str()));
    return table;
}

// Cancels `cancellable` once `limit` has passed, unless destroyed first.
// libsecret's synchronous calls run a main loop of their own until the
// answer comes; a timer on another thread is what can end that wait.
class CancelAfter {
public:
    explicit CancelAfter(std::chrono::milliseconds limit) : cancellable_(g_cancellable_new()) {
        watchdog_ = std::thread([this, deadline = std::chrono::steady_clock::now() + limit] {
            std::unique_lock lock(mutex_);
            if (!finished_.wait_until(lock, deadline, [this] { return done_; })) {
                g_cancellable_cancel(cancellable_);
            }
        });
    }
    ~CancelAfter() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        watchdog_.join();
        g_object_unref(cancellable_);
    }
    CancelAfter(const CancelAfter&) = delete;
    CancelAfter& operator=(const CancelAfter&) = delete;

    GCancellable* cancellable() const { return cancellable_; }

private:
    GCancellable* cancellable_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread watchdog_;
};

// What a failed call means to the caller. The error's text is not kept.
std::int32_t statusFor(const GError* error) {
    if (g_error_matches(error, SECRET_ERROR, SECRET_ERROR_IS_LOCKED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        // Locked and not unlocked, the unlock prompt dismissed, or no answer
        // in time.
        return KeychainStatus::interactionNotAllowed;
    }
    return KeychainStatus::notAvailable;
}

}  // namespace

SecretServiceKeychain::SecretServiceKeychain(std::chrono::milliseconds lookupLimit,
                                             std::chrono::milliseconds writeLimit)
    : lookupLimit_(lookupLimit), writeLimit_(writeLimit) {}

KeychainLookup SecretServiceKeychain::copyMatching(const std::string& service,
                                                   const std::string& account) {
    return lookup(service, account, lookupLimit_);
}

KeychainLookup SecretServiceKeychain::lookup(const std::string& service, const std::string& account,
                                             std::chrono::milliseconds limit) {
    CancelAfter bound(limit);
    GError* rawError = nullptr;
    OwnedSecret secret(secret_password_lookupv_binary_sync(
        &genericPasswordSchema, attributesFor(service, account).get(), bound.cancellable(), &rawError));
    OwnedGError error(rawError);
    if (error) return {statusFor(error.get()), std::nullopt};
    if (!secret) return {KeychainStatus::itemNotFound, std::nullopt};
    gsize length = 0;
    const gchar* bytes = secret_value_get(secret.get(), &length);
    return {KeychainStatus::success, std::string(bytes, length)};
}

std::int32_t SecretServiceKeychain::add(const std::string& service, const std::string& account,
                                        const std::string& data) {
    KeychainLookup existing = lookup(service, account, writeLimit_);
    if (existing.status == KeychainStatus::success) return KeychainStatus::duplicateItem;
    if (existing.status != KeychainStatus::itemNotFound) return existing.status;
    return store(service, account, data);
}

std::int32_t SecretServiceKeychain::update(const std::string& service, const std::string& account,
                                           const std::string& data) {
    KeychainLookup existing = lookup(service, account, writeLimit_);
    if (existing.status != KeychainStatus::success) return existing.status;
    // Storing with the same attributes replaces the item's secret in place.
    return store(service, account, data);
}

std::int32_t SecretServiceKeychain::remove(const std::string& service, const std::string& account) {
    CancelAfter bound(writeLimit_);
    GError* rawError = nullptr;
    gboolean removed = secret_password_clearv_sync(
        &genericPasswordSchema, attributesFor(service, account).get(), bound.cancellable(), &rawError);
    OwnedGError error(rawError);
    if (error) return statusFor(error.get());
    return removed ? KeychainStatus::success : KeychainStatus::itemNotFound;
}

std::int32_t SecretServiceKeychain::store(const std::string& service, const std::string& account,
                                          const std::string& data) {
    // The label is what keyring managers show; it names the account, never
    // the secret.
    const std::string label = "Lanterra: " + account;
    const char* contentType =
        platform::isValidUtf8(data) ? "text/plain" : "application/octet-stream";
    OwnedSecret secret(secret_value_new(data.data(), static_cast<gssize>(data.size()), contentType));
    CancelAfter bound(writeLimit_);
    GError* rawError = nullptr;
    gboolean stored = secret_password_storev_binary_sync(
        &genericPasswordSchema, attributesFor(service, account).get(), SECRET_COLLECTION_DEFAULT,
        label.c_str(), secret.get(), bound.cancellable(), &rawError);
    OwnedGError error(rawError);
    if (error) return statusFor(error.get());
    return stored ? KeychainStatus::success : KeychainStatus::notAvailable;
}

}  // namespace lanterra::desktop
