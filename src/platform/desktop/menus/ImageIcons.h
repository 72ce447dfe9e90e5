#pragma once

#include <QIcon>
#include <QSize>

#include "platform/Image.h"

namespace lanterra::desktop {

// Draws the program's images with the desktop's icons.
//
// An image's name is an icon-theme name ("folder-remote", "text-x-generic",
// "system-shutdown"), or an absolute path to an image file. When the theme
// has no such icon, the style's own icon of the same kind stands in (a
// folder, a network drive, a file, ...), so an image never shows as nothing.
class ImageIcons {
public:
    static QIcon icon(const platform::Image& image);
    // The size to draw `image` at, in device-independent pixels: its size,
    // else its symbol point size, else the style's small icon size.
    static QSize drawingSize(const platform::Image& image);
    // The style's icon for a name the theme does not have.
    static QIcon fallbackIcon(const std::string& name);
};

}  // namespace lanterra::desktop
