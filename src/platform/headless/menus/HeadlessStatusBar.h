#pragma once

// The status bar: the items the program made, each recorded as it is made.

#include <memory>
#include <vector>

#include "platform/headless/EventRecord.h"
#include "platform/headless/menus/HeadlessStatusItem.h"
#include "platform/menus/StatusBar.h"

namespace lanterra::headless {

class HeadlessStatusBar final : public platform::StatusBar {
public:
    explicit HeadlessStatusBar(EventRecord& record) : record_(record) {}

    std::shared_ptr<platform::StatusItem> statusItemWithLength(double length) override;

    void setStatusItemsHaveButton(bool haveButton) { haveButton_ = haveButton; }
    const std::vector<std::shared_ptr<HeadlessStatusItem>>& statusItems() const { return items_; }

private:
    EventRecord& record_;
    bool haveButton_ = true;
    std::vector<std::shared_ptr<HeadlessStatusItem>> items_;
};

}  // namespace lanterra::headless
