// Filling a directory submenu from a real directory, against the floor: a
// bare readdir loop over the same directory in the same run. The directories
// live in /dev/shm (memory) where there is one, so that a million entries
// take no disk, and the disk's speed does not blur the comparison.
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
        for (const auto& [count, path] : paths_) std::filesystem::remove_all(path);
    }

    const std::string& directory(int count) {
        auto found = paths_.find(count);
        if (found != paths_.end()) return found->second;
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/lanterra-bench-XXXXXX"
                                                                        : "/tmp/lanterra-bench-XXXXXX";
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
        return paths_.emplace(count, path).first->second;
    }

private:
    std::map<int, std::string> paths_;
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
    const std::string& path = fixtures().directory(static_cast<int>(state.range(0)));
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
    const std::string& path = fixtures().directory(static_cast<int>(state.range(0)));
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
    const std::string& path = fixtures().directory(static_cast<int>(state.range(0)));
    lanterra::headless::HeadlessPlatform base;
    lanterra::headless::OverridingPlatform platform(base);
    lanterra::desktop::LinuxFileManager fileManager;
    lanterra::desktop::DesktopWorkspace workspace;
    platform.fileManagerOverride = &fileManager;
    platform.workspaceOverride = &workspace;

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
#define LANTERRA_POPULATE_BENCHMARKS(count)                                                 \
    BENCHMARK(BM_BareReaddir)->Arg(count)->Unit(benchmark::kMillisecond);                   \
    BENCHMARK(BM_EntriesOfDirectory)->Arg(count)->Unit(benchmark::kMillisecond);            \
    BENCHMARK(BM_Populate)->Arg(count)->Unit(benchmark::kMillisecond)
#else
#define LANTERRA_POPULATE_BENCHMARKS(count) BENCHMARK(BM_BareReaddir)->Arg(count)->Unit(benchmark::kMillisecond)
#endif
LANTERRA_POPULATE_BENCHMARKS(1000);
LANTERRA_POPULATE_BENCHMARKS(10000);
LANTERRA_POPULATE_BENCHMARKS(100000);
LANTERRA_POPULATE_BENCHMARKS(1000000);
