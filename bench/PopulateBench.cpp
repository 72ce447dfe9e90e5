// Filling a directory submenu from a real directory, against the floor: a
// bare readdir loop over the same directory in the same run.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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
#include "platform/desktop/services/DesktopWorkspace.h"
#include "platform/desktop/services/LinuxFileManager.h"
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
        char pattern[] = "/tmp/lanterra-bench-XXXXXX";
        std::string path = mkdtemp(pattern);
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
}

#ifdef LANTERRA_BENCH_DESKTOP
// The listing alone, as populate asks for it: the part of populate's cost
// that is the file manager's.
void BM_ContentsOfDirectory(benchmark::State& state) {
    const std::string& path = fixtures().directory(static_cast<int>(state.range(0)));
    lanterra::desktop::LinuxFileManager fileManager;
    const auto directory = lanterra::platform::Url::fileUrl(path, true);
    using lanterra::platform::ResourceKey;
    for (auto _ : state) {
        auto listing = fileManager.contentsOfDirectory(
            directory, {ResourceKey::isDirectory, ResourceKey::localizedName, ResourceKey::name},
            lanterra::platform::DirectoryEnumerationOptions::skipsHiddenFiles);
        benchmark::DoNotOptimize(listing.ok());
    }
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
}
#endif

}  // namespace

BENCHMARK(BM_BareReaddir)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#ifdef LANTERRA_BENCH_DESKTOP
BENCHMARK(BM_ContentsOfDirectory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Populate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif
