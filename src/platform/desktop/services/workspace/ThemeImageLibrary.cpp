/*
 * Maps symbol names to icon-theme names through a fixed table and builds platform::Image values
 * that carry only a name, a size and symbol settings; nothing is drawn here. systemSymbolImage
 * goes through themeIconName, so a symbol missing from the table gives no image.
 * withSymbolConfiguration and imageDrawnAtSize copy an image and change its size, and
 * imageWithContentsOfFile names the picture by its path.
 */
#include "platform/desktop/services/workspace/ThemeImageLibrary.h"

#include <QImageReader>
#include <QString>

#include <map>

namespace lanterra::desktop {

std::optional<std::string> ThemeImageLibrary::themeIconName(const std::string& symbolName) {
    // Built on the first call; an unlisted symbol such as "star" finds no entry and gives
    // std::nullopt.
    static const std::map<std::string, std::string> names = {
        {"power", "system-shutdown"},
        {"arrow.clockwise.circle", "view-refresh"},
    };
    auto found = names.find(symbolName);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::optional<platform::Image> ThemeImageLibrary::systemSymbolImage(
    const std::string& name, const std::string& accessibilityDescription) {
    auto iconName = themeIconName(name);
    if (!iconName) return std::nullopt;
    platform::Image image;
    image.name = *iconName;
    image.accessibilityDescription = accessibilityDescription;
    return image;
}

std::optional<platform::Image> ThemeImageLibrary::withSymbolConfiguration(const platform::Image& image,
                                                                          double pointSize,
                                                                          platform::SymbolWeight weight) {
    // Zero or negative sizes are refused; 17 points gives a 17 x 17 image.
    if (pointSize <= 0) return std::nullopt;
    platform::Image configured = image;
    configured.symbolPointSize = pointSize;
    configured.symbolWeight = weight;
    // A symbol drawn at a point size is as tall as that size, and square.
    configured.size = {pointSize, pointSize};
    return configured;
}

std::optional<platform::Image> ThemeImageLibrary::imageWithContentsOfFile(const std::string& path) {
    // Only absolute paths are accepted, since the path itself becomes the image's name; an empty
    // or relative path gives std::nullopt.
    if (path.empty() || path.front() != '/') return std::nullopt;
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    // An unreadable file, or one whose size the reader cannot tell, gives no image.
    if (!reader.canRead() || !size.isValid()) return std::nullopt;
    platform::Image image;
    image.name = path;
    image.size = platform::Size{static_cast<double>(size.width()), static_cast<double>(size.height())};
    return image;
}

platform::Image ThemeImageLibrary::imageDrawnAtSize(const platform::Image& image, platform::Size size) {
    // Drawn when shown, from the file, at the new size.
    auto drawn = image;
    drawn.size = size;
    return drawn;
}

}  // namespace lanterra::desktop
