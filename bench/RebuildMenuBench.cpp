// Building the status menu with 20 mounted network volumes and 200 saved
// servers: on the in-memory platform (the program's own cost) and with the
// desktop's file manager, settings file and icons (the real cost on Linux).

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
#include "platform/desktop/services/workspace/DesktopWorkspace.h"
#include "platform/desktop/services/settings/JsonUserDefaults.h"
#include "platform/desktop/services/files/LinuxFileManager.h"
#endif

namespace {

constexpr int volumeCount = 20;
constexpr int serverCount = 200;

// Every other server is a favourite and every fourth one's share is mounted.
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
    for (int i = 0; i < volumeCount; ++i) {
        platform.addVolume({.path = "/Volumes/share-" + std::to_string(i * 4)});
    }
    lanterra::ServerStore::save(savedServers());
    runRebuilds(state);
}

#ifdef LANTERRA_BENCH_DESKTOP
// A scratch directory with a mount table of 20 cifs shares and a settings file.
struct DesktopScratch {
    std::string directory;
    DesktopScratch() {
        char pattern[] = "/tmp/lanterra-bench-XXXXXX";
        directory = mkdtemp(pattern);
        std::ofstream table(mountInfoPath());
        table << "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
        for (int i = 0; i < volumeCount; ++i) {
            table << 100 + i << " 22 0:" << 60 + i << " / /mnt/share-" << i * 4
                  << " rw,relatime shared:" << 100 + i << " - cifs //nas/share-" << i * 4
                  << " rw,vers=3.1.1\n";
        }
    }
    ~DesktopScratch() { std::filesystem::remove_all(directory); }
    std::string mountInfoPath() const { return directory + "/mountinfo"; }
    std::string settingsPath() const { return directory + "/defaults.json"; }
};

void BM_RebuildMenu_Desktop(benchmark::State& state) {
    DesktopScratch scratch;
    lanterra::headless::HeadlessPlatform base;
    lanterra::headless::OverridingPlatform platform(base);
    lanterra::desktop::LinuxFileManager fileManager(scratch.mountInfoPath());
    lanterra::desktop::DesktopWorkspace workspace(scratch.mountInfoPath());
    lanterra::desktop::JsonUserDefaults defaults(scratch.settingsPath(), base.processLog());
    platform.fileManagerOverride = &fileManager;
    platform.workspaceOverride = &workspace;
    platform.userDefaultsOverride = &defaults;
    lanterra::ServerStore::save(savedServers());
    runRebuilds(state);
}
#endif

}  // namespace

BENCHMARK(BM_RebuildMenu_InMemory)->Unit(benchmark::kMicrosecond);
#ifdef LANTERRA_BENCH_DESKTOP
BENCHMARK(BM_RebuildMenu_Desktop)->Unit(benchmark::kMicrosecond);
#endif
