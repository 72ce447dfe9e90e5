#pragma once

#include <string>
#include <vector>

#include <QIcon>
#include <QSize>

#include "platform/windows/Image.h"

namespace lanterra::desktop {

// Draws the program's images with the desktop's icons.
//
// An image's name is an icon-theme name ("folder-remote", "text-x-generic",
// "system-shutdown"), or an absolute path to an image file. A file type's
// own icon ("image-png") that the theme lacks gives way to its generic one
// ("image-x-generic"), then to its kind's; when the theme has none of them,
// the style's own icon of the same kind stands in (a folder, a network
// drive, a file, ...), so an image never shows as nothing.
//
// Icons are drawn once per theme, name and size and shared from then on:
// a menu of 300 files of a few types draws a few icons, and the pixmaps it
// shows are the same ones at every opening.
class ImageIcons {
public:
    static QIcon icon(const platform::Image& image);
    // The size to draw `image` at, in device-independent pixels: its size,
    // else its symbol point size, else the style's small icon size.
    static QSize drawingSize(const platform::Image& image);
    // The style's icon for a name the theme does not have.
    static QIcon fallbackIcon(const std::string& name);
    // The theme names tried for `name`, most specific first.
    static std::vector<QString> themeNamesFor(const std::string& name);

private:
    static QIcon draw(const platform::Image& image);
};

}  // namespace lanterra::desktop
