// Showing a folder's 300 entries in an open submenu on the desktop (Qt's
// offscreen platform): the submenu opens with its placeholder, then the
// listing arrives and the mirror fills it. The floor, in the same run: a
// plain QMenu given the same 304 actions with the same icons and shown.

#ifdef LANTERRA_BENCH_DESKTOP

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "BenchApplication.h"
#include "platform/menus/Menu.h"
#include "platform/desktop/menus/ImageIcons.h"
#include "platform/desktop/menus/MenuMirror.h"

namespace {

using lanterra::platform::Menu;
using lanterra::platform::MenuItem;

constexpr int entryCount = 300;

using lanterra::bench::application;

lanterra::platform::Image icon(const char* name) {
    lanterra::platform::Image image;
    image.name = name;
    image.size = {16, 16};
    return image;
}

// "Open in Files", a separator, 300 entries (one in ten a folder with its
// own unloaded submenu, the files of a few types), a separator and the
// overflow item: what the program puts in a folder's submenu.
std::vector<std::shared_ptr<MenuItem>> folderItems() {
    static const char* const types[] = {"text-plain", "image-png", "application-pdf", "text-x-csrc", "audio-mpeg"};
    std::vector<std::shared_ptr<MenuItem>> items;
    items.push_back(MenuItem::make("Open in Files", "openFile:"));
    items.push_back(MenuItem::separatorItem());
    for (int index = 0; index < entryCount; ++index) {
        const std::string name = "entry " + std::to_string(index);
        if (index % 10 == 0) {
            auto folder = MenuItem::make(name);
            folder->setImage(icon("folder"));
            auto submenu = std::make_shared<Menu>();
            submenu->addItem(MenuItem::make("…"));
            folder->setSubmenu(submenu);
            items.push_back(folder);
        } else {
            auto file = MenuItem::make(name + ".dat", "openFile:");
            file->setImage(icon(types[index % 5]));
            items.push_back(file);
        }
    }
    items.push_back(MenuItem::separatorItem());
    items.push_back(MenuItem::make("…他 100 件（Finderで開く）", "openFile:"));
    return items;
}

void showPlaceholder(Menu& menu) {
    menu.removeAllItems();
    menu.addItem(MenuItem::make("…"));
}

// The submenu is open under its parent with its placeholder; one iteration
// is the listing's arrival: the model filled and update() called.
void BM_FillOpenSubmenu(benchmark::State& state) {
    application();
    const auto items = folderItems();
    auto top = std::make_shared<Menu>();
    auto share = MenuItem::make("Share");
    auto submenu = std::make_shared<Menu>();
    showPlaceholder(*submenu);
    share->setSubmenu(submenu);
    top->addItem(share);

    QMenu menu;
    lanterra::desktop::MenuMirror::attach(&menu, top);
    menu.popup(QPoint(10, 10));
    menu.setActiveAction(menu.actions()[0]);
    QMenu* child = menu.actions()[0]->menu();

    for (auto _ : state) {
        state.PauseTiming();
        showPlaceholder(*submenu);
        submenu->update();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();

        submenu->removeAllItems();
        for (const auto& item : items) submenu->addItem(item);
        submenu->update();
        benchmark::DoNotOptimize(child->isVisible());
    }
    state.counters["actions"] = static_cast<double>(child->actions().size());
    state.counters["visible"] = child->isVisible() ? 1 : 0;
    menu.hide();
}

// The floor: the same actions and icons in a plain QMenu, then shown.
void BM_FillPlainQMenu(benchmark::State& state) {
    application();
    const auto items = folderItems();
    for (auto _ : state) {
        QMenu menu;
        for (const auto& item : items) {
            if (item->isSeparatorItem()) {
                menu.addSeparator();
                continue;
            }
            auto* action = new QAction(QString::fromStdString(item->title()), &menu);
            if (item->image()) action->setIcon(lanterra::desktop::ImageIcons::icon(*item->image()));
            if (item->submenu()) action->setMenu(new QMenu(&menu));
            menu.addAction(action);
        }
        menu.popup(QPoint(10, 10));
        benchmark::DoNotOptimize(menu.isVisible());
        state.PauseTiming();
        menu.hide();
        state.ResumeTiming();
    }
}

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Opening the status menu and a share's submenu, as the user does: each
// opening builds a fresh submenu model (new items, new folder submenus) and
// fills the open submenu, then the menus close. The resident memory is
// reported before the first opening, after the first and the hundredth,
// and after all of them (four hundred), to show where it levels off.
void BM_SubmenuOpenings(benchmark::State& state) {
    application();
    auto top = std::make_shared<Menu>();
    QMenu menu;
    lanterra::desktop::MenuMirror::attach(&menu, top);
    const double before = residentMegabytes();
    double afterFirst = 0;
    double afterHundred = 0;
    int openings = 0;
    for (auto _ : state) {
        for (int round = 0; round < 100; ++round) {
            top->removeAllItems();
            auto share = MenuItem::make("Share");
            auto submenu = std::make_shared<Menu>();
            showPlaceholder(*submenu);
            share->setSubmenu(submenu);
            top->addItem(share);

            menu.popup(QPoint(10, 10));
            menu.setActiveAction(menu.actions()[0]);
            submenu->removeAllItems();
            for (const auto& item : folderItems()) submenu->addItem(item);
            submenu->update();
            QCoreApplication::processEvents();
            menu.hide();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++openings;
            if (openings == 1) afterFirst = residentMegabytes();
            if (openings == 100) afterHundred = residentMegabytes();
        }
    }
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_1_MB"] = afterFirst;
    state.counters["rss_after_100_MB"] = afterHundred;
    state.counters["rss_after_all_MB"] = residentMegabytes();
    state.counters["openings"] = openings;
}

}  // namespace

BENCHMARK(BM_SubmenuOpenings)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_FillOpenSubmenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPlainQMenu)->Unit(benchmark::kMillisecond);

#endif
