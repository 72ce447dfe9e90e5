// The status menu with 50 mounted network volumes (25 kernel shares and 25
// GVfs shares below GVfs's FUSE bridge, as on a desktop) and 200 saved
// servers: building its model on the in-memory platform (the program's own
// cost) and with the desktop's file manager, settings file and icons; then,
// on Qt's offscreen platform, from the click to the menu shown (model built,
// mirrored into a QMenu, popped up and laid out) against a plain QMenu given
// the same rows with the same icons.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/OverridingPlatform.h"
#include "app/AppDelegate.h"
#include "servers/ServerStore.h"

#ifdef LANTERRA_BENCH_DESKTOP
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "BenchApplication.h"
#include "platform/desktop/menus/ImageIcons.h"
#include "platform/desktop/menus/MenuMirror.h"
#include "platform/desktop/mounts/DesktopMounts.h"
#include "platform/desktop/services/files/LinuxFileManager.h"
#include "platform/desktop/services/settings/JsonUserDefaults.h"
#include "platform/desktop/services/workspace/DesktopWorkspace.h"
#endif

namespace {

constexpr int kernelShareCount = 25;
constexpr int gvfsShareCount = 25;
constexpr int serverCount = 200;

// Every other server is a favourite; the shares of every fourth one are
// mounted (share-0, share-4, ...), half by the kernel and half by GVfs.
std::vector<lanterra::ServerEntry> savedServers() {
    std::vector<lanterra::ServerEntry> servers;
    for (int i = 0; i < serverCount; ++i) {
        servers.push_back({"smb://nas" + std::to_string(i % 7) + "/share-" + std::to_string(i), "user",
                           i % 2 == 0, false});
    }
    return servers;
}

void runRebuilds(benchmark::State& state) {
    auto delegate = std::make_shared<lanterra::AppDelegate>();
    auto menu = std::make_shared<lanterra::platform::Menu>();
    for (auto _ : state) {
        delegate->rebuildMenu(*menu);
        benchmark::DoNotOptimize(menu->numberOfItems());
    }
    state.counters["items"] = menu->numberOfItems();
}

void BM_RebuildMenu_InMemory(benchmark::State& state) {
    lanterra::headless::HeadlessPlatform platform;
    for (int i = 0; i < kernelShareCount + gvfsShareCount; ++i) {
        platform.files().addVolume({.path = "/Volumes/share-" + std::to_string(i * 4)});
    }
    lanterra::ServerStore::save(savedServers());
    runRebuilds(state);
}

#ifdef LANTERRA_BENCH_DESKTOP
// A scratch directory with a mount table of 25 cifs shares and GVfs's FUSE
// bridge, GVfs's 25 shares below it, and a settings file.
struct DesktopScratch {
    std::string directory;
    DesktopScratch() {
        char pattern[] = "/tmp/lanterra-bench-XXXXXX";
        directory = mkdtemp(pattern);
        std::ofstream table(mountInfoPath());
        table << "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
        for (int i = 0; i < kernelShareCount; ++i) {
            table << 100 + i << " 22 0:" << 60 + i << " / /mnt/share-" << i * 4
                  << " rw,relatime shared:" << 100 + i << " - cifs //nas/share-" << i * 4 << " rw,vers=3.1.1\n";
        }
        table << "200 22 0:200 / " << bridge() << " rw,nosuid,nodev,relatime - fuse.gvfsd-fuse gvfsd-fuse rw\n";
    }
    ~DesktopScratch() { std::filesystem::remove_all(directory); }
    std::string mountInfoPath() const { return directory + "/mountinfo"; }
    std::string settingsPath() const { return directory + "/defaults.json"; }
    std::string bridge() const { return directory + "/gvfs"; }

    // GIO's answer: the GVfs shares below the bridge.
    std::vector<lanterra::desktop::GvfsMount> gvfsMounts() const {
        std::vector<lanterra::desktop::GvfsMount> mounts;
        for (int i = kernelShareCount; i < kernelShareCount + gvfsShareCount; ++i) {
            const std::string share = "share-" + std::to_string(i * 4);
            const std::string server = "nas" + std::to_string(i * 4 % 7);
            mounts.push_back({bridge() + "/smb-share:server=" + server + ",share=" + share, share + " on " + server,
                              "smb", "smb://" + server + "/" + share + "/"});
        }
        return mounts;
    }
};

// The desktop's services on the scratch directory, installed over an
// in-memory platform for the rest.
struct DesktopServices {
    DesktopScratch scratch;
    lanterra::headless::HeadlessPlatform base;
    lanterra::headless::OverridingPlatform platform{base};
    std::shared_ptr<lanterra::desktop::DesktopMounts> mounts = std::make_shared<lanterra::desktop::DesktopMounts>(
        scratch.mountInfoPath(), [this](std::string_view) { return scratch.gvfsMounts(); });
    lanterra::desktop::LinuxFileManager fileManager{mounts};
    lanterra::desktop::DesktopWorkspace workspace{mounts};
    lanterra::desktop::JsonUserDefaults defaults{scratch.settingsPath(), base.processLog()};

    DesktopServices() {
        platform.fileManagerOverride = &fileManager;
        platform.workspaceOverride = &workspace;
        platform.shareMountingOverride = &workspace;
        platform.userDefaultsOverride = &defaults;
        lanterra::ServerStore::save(savedServers());
    }
};

void BM_RebuildMenu_Desktop(benchmark::State& state) {
    DesktopServices services;
    runRebuilds(state);
}

using lanterra::bench::application;

// From the click to the menu on screen: the model built afresh, mirrored
// into the QMenu, popped up and laid out.
void BM_StatusMenuShown_Lanterra(benchmark::State& state) {
    application();
    DesktopServices services;
    auto delegate = std::make_shared<lanterra::AppDelegate>();
    auto model = std::make_shared<lanterra::platform::Menu>();
    QMenu menu;
    lanterra::desktop::MenuMirror::attach(&menu, model);
    for (auto _ : state) {
        delegate->rebuildMenu(*model);
        menu.popup(QPoint(10, 10));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(menu.isVisible());
        state.PauseTiming();
        menu.hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["actions"] = static_cast<double>(menu.actions().size());
}

// The floor: a plain QMenu given the same rows (titles, icons, a submenu for
// each volume) and shown the same way.
void BM_StatusMenuShown_PlainQMenu(benchmark::State& state) {
    application();
    std::vector<std::shared_ptr<lanterra::platform::MenuItem>> rows;
    {
        DesktopServices services;
        auto delegate = std::make_shared<lanterra::AppDelegate>();
        lanterra::platform::Menu model;
        delegate->rebuildMenu(model);
        rows = model.items();
    }
    for (auto _ : state) {
        QMenu menu;
        for (const auto& row : rows) {
            if (row->isSeparatorItem()) {
                menu.addSeparator();
                continue;
            }
            if (row->isAlternate()) continue;
            auto* action = new QAction(QString::fromStdString(row->title()), &menu);
            if (row->image()) action->setIcon(lanterra::desktop::ImageIcons::icon(*row->image()));
            if (row->submenu()) {
                auto* submenu = new QMenu(&menu);
                submenu->addAction(QStringLiteral("\u2026"))->setEnabled(false);
                action->setMenu(submenu);
            }
            menu.addAction(action);
        }
        menu.popup(QPoint(10, 10));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(menu.isVisible());
        state.PauseTiming();
        menu.hide();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
#endif

}  // namespace

BENCHMARK(BM_RebuildMenu_InMemory)->Unit(benchmark::kMicrosecond);
#ifdef LANTERRA_BENCH_DESKTOP
BENCHMARK(BM_RebuildMenu_Desktop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusMenuShown_PlainQMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusMenuShown_Lanterra)->Unit(benchmark::kMillisecond);
#endif
