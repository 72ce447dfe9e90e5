// Filling a directory submenu from a real directory, against the floor: a
// bare readdir loop over the same directory in the same run. Each size is
// measured in memory (/dev/shm, tmpfs) and on the disk (/var/tmp), whose
// file systems report a directory's size differently. The second argument
// says which: 0 memory, 1 disk.
// Counters: the process's peak resident memory so far (MiB), which shows a
// spike of the largest listing.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/headless/OverridingPlatform.h"
#include "app/AppDelegate.h"
#include "app/DirectoryMenu.h"

#ifdef LANTERRA_BENCH_DESKTOP
#include "platform/desktop/services/workspace/DesktopWorkspace.h"
#include "platform/desktop/services/files/LinuxFileManager.h"
#endif

namespace {

// A directory of `count` entries (one in ten a folder, names in mixed case),
// made once per size and removed when the benchmarks end.
class DirectoryFixtures {
public:
    ~DirectoryFixtures() {
        for (const auto& [key, path] : paths_) std::filesystem::remove_all(path);
    }

    const std::string& directory(int count, bool onDisk) {
        const std::pair<int, bool> key{count, onDisk};
        auto found = paths_.find(key);
        if (found != paths_.end()) return found->second;
        std::string pattern = !onDisk && std::filesystem::is_directory("/dev/shm") ? "/dev/shm/lanterra-bench-XXXXXX"
                                                                                   : "/var/tmp/lanterra-bench-XXXXXX";
        std::string path = mkdtemp(pattern.data());
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s %07d%s", i % 3 ? "report" : "Photo", (i * 7919) % count,
                          i % 10 ? ".txt" : "");
            std::string entry = path + "/" + name;
            if (i % 10 == 0) {
                mkdir(entry.c_str(), 0755);
            } else {
                close(open(entry.c_str(), O_CREAT | O_WRONLY, 0644));
            }
        }
        return paths_.emplace(key, path).first->second;
    }

private:
    std::map<std::pair<int, bool>, std::string> paths_;
};

DirectoryFixtures& fixtures() {
    static DirectoryFixtures instance;
    return instance;
}

double peakResidentMiB() {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BareReaddir(benchmark::State& state) {
    const std::string& path = fixtures().directory(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        DIR* dir = opendir(path.c_str());
        size_t entries = 0;
        while (dirent* entry = readdir(dir)) {
            benchmark::DoNotOptimize(entry->d_name[0]);
            ++entries;
        }
        closedir(dir);
        benchmark::DoNotOptimize(entries);
    }
    state.counters["peakRssMiB"] = peakResidentMiB();
}

#ifdef LANTERRA_BENCH_DESKTOP
// The listing alone, as populate asks for it: the part of populate's cost
// that is the file manager's.
void BM_EntriesOfDirectory(benchmark::State& state) {
    const std::string& path = fixtures().directory(static_cast<int>(state.range(0)), state.range(1) != 0);
    lanterra::desktop::LinuxFileManager fileManager;
    const auto directory = lanterra::platform::Url::fileUrl(path, true);
    for (auto _ : state) {
        auto listing = fileManager.entriesOfDirectory(directory,
                                                      lanterra::platform::DirectoryEnumerationOptions::skipsHiddenFiles);
        benchmark::DoNotOptimize(listing.ok());
    }
    state.counters["peakRssMiB"] = peakResidentMiB();
}

void BM_Populate(benchmark::State& state) {
    const std::string& path = fixtures().directory(static_cast<int>(state.range(0)), state.range(1) != 0);
    lanterra::headless::HeadlessPlatform base;
    lanterra::headless::OverridingPlatform platform(base);
    lanterra::desktop::LinuxFileManager fileManager;
    lanterra::desktop::DesktopWorkspace workspace;
    platform.fileManagerOverride = &fileManager;
    platform.workspaceOverride = &workspace;
    platform.shareMountingOverride = &workspace;

    auto delegate = std::make_shared<lanterra::AppDelegate>();
    const auto directory = lanterra::platform::Url::fileUrl(path, true);
    auto menu = delegate->makeDirectoryMenu(directory);
    for (auto _ : state) {
        delegate->populate(*menu, lanterra::AppDelegate::listDirectory(directory, delegate->itemLimit));
        benchmark::DoNotOptimize(menu->numberOfItems());
    }
    state.counters["items"] = menu->numberOfItems();
    state.counters["peakRssMiB"] = peakResidentMiB();
}
#endif

}  // namespace

// Each size in turn, the floor first, so the three figures of a size are
// read side by side and the largest listing comes last.
#ifdef LANTERRA_BENCH_DESKTOP
#define LANTERRA_POPULATE_BENCHMARKS(count, onDisk)                                                  \
    BENCHMARK(BM_BareReaddir)->Args({count, onDisk})->Unit(benchmark::kMillisecond);                 \
    BENCHMARK(BM_EntriesOfDirectory)->Args({count, onDisk})->Unit(benchmark::kMillisecond);          \
    BENCHMARK(BM_Populate)->Args({count, onDisk})->Unit(benchmark::kMillisecond)
#else
#define LANTERRA_POPULATE_BENCHMARKS(count, onDisk) \
    BENCHMARK(BM_BareReaddir)->Args({count, onDisk})->Unit(benchmark::kMillisecond)
#endif
LANTERRA_POPULATE_BENCHMARKS(1000, 0);
LANTERRA_POPULATE_BENCHMARKS(1000, 1);
LANTERRA_POPULATE_BENCHMARKS(10000, 0);
LANTERRA_POPULATE_BENCHMARKS(10000, 1);
LANTERRA_POPULATE_BENCHMARKS(100000, 0);
LANTERRA_POPULATE_BENCHMARKS(100000, 1);
LANTERRA_POPULATE_BENCHMARKS(1000000, 0);
LANTERRA_POPULATE_BENCHMARKS(1000000, 1);
