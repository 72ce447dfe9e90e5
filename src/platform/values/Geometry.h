#pragma once

namespace lanterra::platform {

// Points: one point is one device-independent pixel. Coordinates have their
// origin at the bottom left, y growing upwards, as the program lays out its
// windows; each implementation converts to its own system.

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    static constexpr Rect make(double x, double y, double width, double height) {
        return Rect{Point{x, y}, Size{width, height}};
    }
    double maxY() const { return origin.y + size.height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace lanterra::platform
