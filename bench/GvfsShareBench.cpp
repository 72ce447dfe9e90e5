// A folder of 1,000 entries on a Samba share mounted by GVfs, as on a
// desktop: from the end of the dwell to the submenu's items ready (the
// listing and the filling of the model), against the file manager's way of
// listing it (`gio list -a standard::type` of the share's own URI, the
// process started included) and against reading it through GVfs's FUSE
// bridge (readdir, and a stat of each entry to learn its kind).
//
// Needs the share of scripts/with-shares (run as root):
//   dbus-run-session -- scripts/with-keyring scripts/with-shares
//       build/bench/lanterra_bench --benchmark_filter=GvfsFolder
// Without it these benchmarks skip themselves.

#ifdef LANTERRA_BENCH_DESKTOP

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppDelegate.h"
#include "app/DirectoryMenu.h"
#include "platform/desktop/services/files/LinuxFileManager.h"
#include "platform/desktop/services/workspace/DesktopWorkspace.h"
#include "platform/headless/OverridingPlatform.h"
#include "support/TestShare.h"

extern char** environ;

namespace {

using lanterra::desktop::testsupport::TestShare;

constexpr int entryCount = 1000;
const std::string folderName = "bench-1000";

// Runs `command` through /bin/sh with `input` on its standard input and its
// output discarded; true when it exits with 0.
bool runShell(const std::string& command, const std::string& input = {}) {
    FILE* pipe = ::popen((command + " >/dev/null 2>&1").c_str(), "w");
    if (pipe == nullptr) return false;
    std::fwrite(input.data(), 1, input.size(), pipe);
    return ::pclose(pipe) == 0;
}

// The share of scripts/with-shares with a folder of 1,000 entries (one in ten
// a folder) on it, mounted by GVfs for the whole run; nothing without it.
class MountedShareFolder {
public:
    static MountedShareFolder* get() {
        static std::unique_ptr<MountedShareFolder> instance = make();
        return instance.get();
    }

    const std::string& fusePath() const { return fusePath_; }
    std::string uri() const { return share_.addressWithUser() + "/" + folderName; }

private:
    static std::unique_ptr<MountedShareFolder> make() {
        auto share = TestShare::fromEnvironment();
        if (!share) return nullptr;
        const std::string folder = share->directory + "/" + folderName;
        std::filesystem::create_directories(folder);
        for (int i = 0; i < entryCount; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s %04d%s", i % 3 ? "report" : "Photo", (i * 7919) % entryCount,
                          i % 10 ? ".txt" : "");
            const std::string entry = folder + "/" + name;
            if (i % 10 == 0) {
                ::mkdir(entry.c_str(), 0755);
            } else {
                ::close(::open(entry.c_str(), O_CREAT | O_WRONLY, 0644));
            }
        }
        // gio mount asks for the domain (empty), then the password.
        if (!share->isMounted() &&
            !runShell("timeout 60 gio mount '" + share->addressWithUser() + "'", "\n" + share->password + "\n"))
            return nullptr;
        for (int wait = 0; wait < 600 && !share->isMounted(); ++wait) ::usleep(50'000);
        const auto mounts = share->gvfsMounts();
        if (mounts.empty()) return nullptr;
        auto made = std::unique_ptr<MountedShareFolder>(new MountedShareFolder(*share));
        made->fusePath_ = TestShare::gvfsDirectory() + "/" + mounts.front() + "/" + folderName;
        return made;
    }

    explicit MountedShareFolder(TestShare share) : share_(std::move(share)) {}

    TestShare share_;
    std::string fusePath_;
};

// Dwell end to items ready: the listing (GIO at the share's own location)
// and the submenu model filled with its 300 entries and their icons.
void BM_GvfsFolder_Lanterra(benchmark::State& state) {
    auto* folder = MountedShareFolder::get();
    if (!folder) return state.SkipWithError("no GVfs share: run under scripts/with-shares as root");
    lanterra::headless::HeadlessPlatform base;
    lanterra::headless::OverridingPlatform platform(base);
    auto mounts = std::make_shared<lanterra::desktop::DesktopMounts>();
    lanterra::desktop::LinuxFileManager fileManager(mounts);
    lanterra::desktop::DesktopWorkspace workspace(mounts);
    platform.fileManagerOverride = &fileManager;
    platform.workspaceOverride = &workspace;
    platform.shareMountingOverride = &workspace;
    // As at every opening of the status menu: the volumes are listed first.
    fileManager.mountedVolumeURLs({}, 0);

    auto delegate = std::make_shared<lanterra::AppDelegate>();
    const auto directory = lanterra::platform::Url::fileUrl(folder->fusePath(), true);
    auto menu = delegate->makeDirectoryMenu(directory);
    for (auto _ : state) {
        delegate->populate(*menu, lanterra::AppDelegate::listDirectory(directory, delegate->itemLimit));
        benchmark::DoNotOptimize(menu->numberOfItems());
    }
    state.counters["items"] = menu->numberOfItems();
}

// The desktop's file manager's way: gio list of the share's own URI, the
// process started included.
void BM_GvfsFolder_GioList(benchmark::State& state) {
    auto* folder = MountedShareFolder::get();
    if (!folder) return state.SkipWithError("no GVfs share: run under scripts/with-shares as root");
    const std::string uri = folder->uri();
    for (auto _ : state) {
        const char* argv[] = {"gio", "list", "-a", "standard::type", uri.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned =
            posix_spawnp(&child, "gio", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || ::waitpid(child, &status, 0) != child || status != 0) {
            return state.SkipWithError("gio list failed");
        }
    }
}

// Through the FUSE bridge: readdir, which reports no kinds there, and a stat
// of each entry.
void BM_GvfsFolder_BridgeReaddirStat(benchmark::State& state) {
    auto* folder = MountedShareFolder::get();
    if (!folder) return state.SkipWithError("no GVfs share: run under scripts/with-shares as root");
    for (auto _ : state) {
        DIR* dir = ::opendir(folder->fusePath().c_str());
        if (dir == nullptr) return state.SkipWithError("the folder cannot be read through the bridge");
        int folders = 0;
        while (dirent* entry = ::readdir(dir)) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode)) ++folders;
        }
        ::closedir(dir);
        benchmark::DoNotOptimize(folders);
    }
}

}  // namespace

BENCHMARK(BM_GvfsFolder_GioList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GvfsFolder_Lanterra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GvfsFolder_BridgeReaddirStat)->Unit(benchmark::kMillisecond)->UseRealTime();

#endif
