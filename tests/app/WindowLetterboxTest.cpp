#include <gtest/gtest.h>

#include "app/Letterbox.hpp"

namespace snoozle {
namespace {

struct Fit {
    Vec2 window, drawable;
    Vec2 origin, size;
};

void PrintTo(const Fit& f, std::ostream* os) {
    *os << f.window.x << "x" << f.window.y << " points, " << f.drawable.x << "x" << f.drawable.y
        << " pixels";
}

class WindowLetterboxFit : public ::testing::TestWithParam<Fit> {};

TEST_P(WindowLetterboxFit, CentresTheLargestPortraitViewWithWholePixels) {
    const Fit& f = GetParam();
    const Letterbox box(f.window, f.drawable);
    EXPECT_EQ(box.origin(), f.origin);
    EXPECT_EQ(box.size(), f.size);
    EXPECT_EQ(box.pixelScale(), glm::max(f.drawable, Vec2(1)) / glm::max(f.window, Vec2(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowLetterboxFit,
    ::testing::Values(Fit{{540, 960}, {540, 960}, {0, 0}, {540, 960}},           // exact
                      Fit{{1080, 960}, {1080, 960}, {270, 0}, {540, 960}},       // bars left, right
                      Fit{{540, 1200}, {540, 1200}, {0, 120}, {540, 960}},       // bars top, bottom
                      Fit{{540, 960}, {1080, 1920}, {0, 0}, {1080, 1920}},       // high DPI
                      Fit{{1920, 1080}, {3840, 2160}, {1312, 0}, {1215, 2160}},  // landscape, DPI
                      Fit{{1001, 1000}, {1001, 1000}, {219, 0}, {563, 1000}},    // rounded width
                      Fit{{300, 1000}, {300, 1000}, {0, 233}, {300, 533}},       // rounded height
                      Fit{{0, 0}, {0, 0}, {0, 0}, {1, 1}}));                     // minimised

struct Point {
    Vec2 window, drawable;
    Vec2 at;      ///< window point, origin top left, y down
    Vec2 view;    ///< view pixels, origin bottom left, y up
    bool inside;  ///< on the view (not on a bar)
};

void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.at.x << ", " << p.at.y << ") in " << p.window.x << "x" << p.window.y;
}

class WindowLetterboxPointer : public ::testing::TestWithParam<Point> {};

TEST_P(WindowLetterboxPointer, MapsWindowPointsToViewPixelsFromTheBottomLeft) {
    const Point& p = GetParam();
    const Letterbox box(p.window, p.drawable);
    const Vec2 v = box.toView(p.at);
    EXPECT_FLOAT_EQ(v.x, p.view.x);
    EXPECT_FLOAT_EQ(v.y, p.view.y);
    EXPECT_EQ(box.inside(v), p.inside);
    const Vec2 c = box.clamp(v);
    EXPECT_TRUE(box.inside(c));
    if (p.inside) {
        EXPECT_EQ(c, v);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowLetterboxPointer,
    ::testing::Values(
        Point{{540, 960}, {540, 960}, {0, 0}, {0, 960}, true},      // top left corner
        Point{{540, 960}, {540, 960}, {540, 960}, {540, 0}, true},  // bottom right corner
        Point{{540, 960}, {540, 960}, {100, 700}, {100, 260}, true},
        Point{{1080, 960}, {1080, 960}, {270, 0}, {0, 960}, true},        // view's top left
        Point{{1080, 960}, {1080, 960}, {540, 480}, {270, 480}, true},    // centre
        Point{{1080, 960}, {1080, 960}, {100, 480}, {-170, 480}, false},  // on the left bar
        Point{{540, 1200}, {540, 1200}, {270, 60}, {270, 1020}, false},   // on the top bar
        Point{{540, 1200}, {540, 1200}, {270, 1080}, {270, 0}, true},     // view's bottom edge
        Point{{540, 960}, {1080, 1920}, {270, 480}, {540, 960}, true},    // high DPI: centre
        Point{{540, 960}, {1080, 1920}, {540, 0}, {1080, 1920}, true}));  // high DPI: corner

}  // namespace
}  // namespace snoozle
