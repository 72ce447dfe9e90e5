#pragma once

// Finding the views of a window as a user sees them.

#include <memory>
#include <vector>

#include "platform/windows/View.h"

namespace lanterra::testsupport {

// Every view under `root`, each before its subviews.
inline void collectViews(const std::shared_ptr<platform::View>& root,
                         std::vector<std::shared_ptr<platform::View>>& views) {
    if (!root) return;
    views.push_back(root);
    for (const auto& subview : root->subviews()) collectViews(subview, views);
}

// The views of type `Kind` under `root`, back to front, each before its
// subviews.
template <typename Kind>
std::vector<std::shared_ptr<Kind>> viewsOfKind(const std::shared_ptr<platform::View>& root) {
    std::vector<std::shared_ptr<platform::View>> all;
    collectViews(root, all);
    std::vector<std::shared_ptr<Kind>> found;
    for (const auto& view : all)
        if (auto typed = std::dynamic_pointer_cast<Kind>(view)) found.push_back(typed);
    return found;
}

}  // namespace lanterra::testsupport
