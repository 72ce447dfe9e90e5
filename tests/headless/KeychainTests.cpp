// The in-memory secret store: the shared contract, scripted failures, and
// the record that names items but never their secrets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/EventRecord.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/services/HeadlessKeychain.h"
#include "support/contracts/KeychainContract.h"

namespace {

using namespace lanterra::headless;
using namespace lanterra::platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace Status = KeychainStatus;

// Every test here uses this one service and account pair, so a preset item and a later lookup
// refer to the same entry.
const std::string service = "com.lanterra.autoconnect";
const std::string account = "smb://nas/Share";

// Harness for the shared KeychainContract typed suite: keychain() hands out the in-memory store.
// unavailableReason() always answers nullopt, so this store never gives a reason for being
// unavailable.
struct HeadlessKeychainHarness {
    lanterra::platform::Keychain& keychain() { return store; }
    std::optional<std::string> unavailableReason() const { return std::nullopt; }

    // record is declared before store, so it is constructed first and is already alive when store
    // is built with a reference to it.
    EventRecord record;
    HeadlessKeychain store{record};
};

// setFailure fails every call of all four kinds, not just the next one. copyMatching then carries
// no data, and the preset item stays in place until the failure is cleared with nullopt.
TEST(HeadlessKeychain, AScriptedFailureAnswersEveryCallUntilCleared) {
    HeadlessPlatform platform;
    auto& keychain = platform.keychain();
    // presetItem puts an item in place without a program call, so the failed update and remove
    // below have something to act on.
    platform.keychain().presetItem(service, account, "stored");
    platform.keychain().setFailure(Status::interactionNotAllowed);

    EXPECT_EQ(keychain.add(service, "new", "x"), Status::interactionNotAllowed);
    EXPECT_EQ(keychain.update(service, account, "x"), Status::interactionNotAllowed);
    EXPECT_EQ(keychain.remove(service, account), Status::interactionNotAllowed);
    auto lookup = keychain.copyMatching(service, account);
    EXPECT_EQ(lookup.status, Status::interactionNotAllowed);
    EXPECT_EQ(lookup.data, std::nullopt);
    // storedData reads the store directly, past the scripted failure, and shows that neither the
    // failed update nor the failed remove changed "stored".
    EXPECT_EQ(platform.keychain().storedData(service, account), "stored");

    platform.keychain().setFailure(std::nullopt);
    EXPECT_EQ(keychain.copyMatching(service, account).data, "stored");
}

// failNextWrite arms a one-shot failure that only an add or an update uses up.
TEST(HeadlessKeychain, FailNextWriteFailsOnlyTheNextAddOrUpdate) {
    HeadlessPlatform platform;
    auto& keychain = platform.keychain();
    platform.keychain().failNextWrite(Status::notAvailable);

    // A lookup on the empty store answers itemNotFound and leaves the armed failure in place for
    // the add below.
    EXPECT_EQ(keychain.copyMatching(service, account).status, Status::itemNotFound) << "reads are not writes";
    EXPECT_EQ(keychain.add(service, account, "one"), Status::notAvailable);
    // The failed add stored nothing, so the next add of the same item succeeds instead of finding
    // a duplicate.
    EXPECT_EQ(platform.keychain().itemCount(), 0u);
    EXPECT_EQ(keychain.add(service, account, "two"), Status::success);

    platform.keychain().failNextWrite(Status::interactionNotAllowed);
    EXPECT_EQ(keychain.update(service, account, "three"), Status::interactionNotAllowed);
    EXPECT_EQ(keychain.update(service, account, "four"), Status::success);
    EXPECT_EQ(platform.keychain().storedData(service, account), "four");
}

// The secret has a space and punctuation so it cannot pass for an ordinary word in a detail.
TEST(HeadlessKeychain, EventsNameTheItemButNeverTheSecret) {
    HeadlessPlatform platform;
    auto& keychain = platform.keychain();
    const std::string secret = "p@ss w0rd!";
    keychain.add(service, account, secret);
    keychain.update(service, account, secret + "2");
    keychain.copyMatching(service, account);
    keychain.remove(service, account);

    const std::string item = "service=" + service + " account=" + account;
    EXPECT_THAT(platform.record().details("keychain.add"), ElementsAre(item));
    EXPECT_THAT(platform.record().details("keychain.update"), ElementsAre(item));
    EXPECT_THAT(platform.record().details("keychain.delete"), ElementsAre(item));
    // Every event is checked, the lookup's included. Because secret + "2" contains secret, this
    // also covers the updated value.
    for (const auto& event : platform.record().events()) EXPECT_THAT(event.detail, Not(HasSubstr(secret)));
}

}  // namespace

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, KeychainContract, HeadlessKeychainHarness);
}  // namespace lanterra::testsupport
