// The desktop's system events: logind on a bus of the test's own (a
// stand-in that owns org.freedesktop.login1 and sends PrepareForSleep),
// GIO's network monitor, and GVfs mounts going away from a listing the test
// controls, against the contract every implementation keeps.

// GLib before Qt, whose "signals" would otherwise stand for a keyword.
#include <gio/gio.h>

#include "platform/desktop/services/events/DesktopSystemEvents.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/mounts/DesktopMounts.h"
#include "platform/desktop/runtime/QtMainQueue.h"
#include "support/EventLoop.h"
#include "support/PrivateBus.h"
#include "support/TemporaryDirectory.h"
#include "support/contracts/SystemEventsContract.h"

namespace lanterra::desktop {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");

QDBusMessage prepareForSleep(bool start) {
    auto message = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                              QStringLiteral("org.freedesktop.login1.Manager"),
                                              QStringLiteral("PrepareForSleep"));
    message << start;
    return message;
}

int connectionCount = 0;

// Counts the signals it is connected to.
class SignalCounter final : public QObject {
    Q_OBJECT

public:
    int count = 0;

public slots:
    void heard(bool) { ++count; }
};

// The system's parts, each the test's own: a private bus with a stand-in
// logind, GIO's network monitor, and a volume monitor and GVfs listing the
// test changes.
class DesktopEventsSubject {
public:
    DesktopEventsSubject() {
        const QString suffix = QString::number(++connectionCount);
        logind_ = bus_.connect(QStringLiteral("logind-") + suffix);
        logind_.registerService(kLogind);
        table_ = directory_.write("mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                                               "6 1 0:60 / " + bridge() + " rw - fuse.gvfsd-fuse gvfsd-fuse rw\n");
        gvfs_ = {{volumePath(), "Share on nas", "smb", "smb://nas/Share/"}};
        auto mounts = std::make_shared<DesktopMounts>(table_, [this](std::string_view) { return gvfs_; });
        volumeMonitor_ = G_VOLUME_MONITOR(g_object_new(G_TYPE_VOLUME_MONITOR, nullptr));
        DesktopSystemEvents::Sources sources;
        sources.systemBus = bus_.connect(QStringLiteral("lanterra-") + suffix);
        sources.volumeMonitor = volumeMonitor_;
        sources.mountInfoPath = table_;
        events_ = std::make_unique<DesktopSystemEvents>(queue_, mounts, sources);
    }
    ~DesktopEventsSubject() {
        events_.reset();
        g_object_unref(volumeMonitor_);
    }

    platform::SystemEvents& events() { return *events_; }
    DesktopSystemEvents& desktopEvents() { return *events_; }
    testsupport::PrivateBus& bus() { return bus_; }
    void sleep() { logind_.send(prepareForSleep(true)); }
    void wake() { logind_.send(prepareForSleep(false)); }
    void changeNetwork(bool available) {
        g_signal_emit_by_name(g_network_monitor_get_default(), "network-changed", available ? TRUE : FALSE);
    }
    void unmountVolume() {
        gvfs_.clear();
        g_signal_emit_by_name(volumeMonitor_, "mount-removed", nullptr);
    }
    std::string volumePath() { return bridge() + "/smb-share:server=nas,share=share"; }
    platform::Url volumeShare() { return *platform::Url::parse("smb://nas/Share/"); }
    bool deliverUntil(const std::function<bool()>& condition) { return testsupport::runUntil(condition); }

private:
    std::string bridge() { return directory_.path() + "/gvfs"; }

    testsupport::TemporaryDirectory directory_;
    testsupport::PrivateBus bus_;
    QDBusConnection logind_{QString()};
    std::string table_;
    std::vector<GvfsMount> gvfs_;
    GVolumeMonitor* volumeMonitor_ = nullptr;
    QtMainQueue queue_;
    std::unique_ptr<DesktopSystemEvents> events_;
};

struct DesktopSystemEventsTraits {
    using Subject = DesktopEventsSubject;
    static std::unique_ptr<Subject> make() { return std::make_unique<Subject>(); }
};

TEST(DesktopSystemEventsTest, TheStandInLogindOnAPrivateBusIsHeard) {
    DesktopEventsSubject subject;
    ASSERT_TRUE(subject.bus().isRunning());
    EXPECT_TRUE(subject.desktopEvents().hearsSleep());
}

TEST(DesktopSystemEventsTest, APrepareForSleepFromAnyoneButLogindIsIgnored) {
    DesktopEventsSubject subject;
    int wakes = 0;
    auto registration = subject.events().addDidWakeObserver([&] { ++wakes; });
    // Another listener on the same connection hears every PrepareForSleep,
    // whoever sends it, so the impostor's signal does reach this process.
    SignalCounter everySender;
    QDBusConnection listening = subject.bus().connect(QStringLiteral("lanterra-") + QString::number(connectionCount));
    ASSERT_TRUE(listening.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                                  QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                  &everySender, SLOT(heard(bool))));
    QDBusConnection impostor = subject.bus().connect(QStringLiteral("impostor"));
    impostor.send(prepareForSleep(false));
    subject.wake();

    ASSERT_TRUE(subject.deliverUntil([&] { return everySender.count == 2 && wakes > 0; }));
    testsupport::drainPostedEvents();
    EXPECT_EQ(wakes, 1);
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, SystemEventsContract, desktop::DesktopSystemEventsTraits);
}  // namespace lanterra::testsupport

#include "DesktopSystemEventsTest.moc"
