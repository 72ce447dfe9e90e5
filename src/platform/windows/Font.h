#pragma once

namespace lanterra::platform {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// A font of the system's user-interface family at a size in points; the
// implementation picks the face.
struct Font {
    double pointSize = 13;
    FontWeight weight = FontWeight::regular;

    static Font systemFont(double size) { return Font{size, FontWeight::regular}; }
    static Font boldSystemFont(double size) { return Font{size, FontWeight::bold}; }
    // What a label or a button uses unless told otherwise.
    static Font defaultFont() { return systemFont(13); }

    bool operator==(const Font&) const = default;
};

}  // namespace lanterra::platform
