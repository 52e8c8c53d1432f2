#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct Bitmap;
class Transform;

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

constexpr bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft ||
           orientation == ScreenOrientation::LandscapeRight;
}

/// How a window of that size lies, having no sensor to tell: one that is wider than high, in landscape.
constexpr ScreenOrientation OrientationOfWindow(int width, int height) {
    return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

/// A way of putting the world on the screen.
struct View {
    Vec2 ToScreen(Vec2 world) const { return (world - worldCenter) * pixelsPerUnit + screenCenter; }
    Vec2 ToWorld(Vec2 screen) const { return (screen - screenCenter) / pixelsPerUnit + worldCenter; }

    Vec2 worldCenter{0};
    Vec2 screenCenter{0};
    float pixelsPerUnit = 1;
};

/// What the platform knows about the surface it draws on, in pixels from the bottom left.
struct Display {
    int width = 1080;
    int height = 1920;
    /// The whole display's size, where the surface is only a window on it.
    std::optional<Vec2> resolution;
    float dpi = 160;
    /// Absent when all of the surface is safe.
    std::optional<Rect> safeArea;
    std::vector<Rect> cutouts;
    ScreenOrientation orientation = ScreenOrientation::Portrait;

    bool operator==(const Display&) const = default;
};

/// The screen. Screen points are pixels from the bottom left. The world's origin is the screen's centre and
/// its unit is the largest that fits the design size, so world positions outlast a change of the window's
/// size.
class Screen {
public:
    static constexpr Vec2 kDesignSize{1080, 1920};
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepTimeout = -2;

    static int Width();
    static int Height();
    static Vec2 Size();
    static Vec2 Resolution();
    static float Dpi();
    /// The part that no notch or rounded corner hides.
    static Rect SafeArea();
    static const std::vector<Rect>& Cutouts();

    static ScreenOrientation Orientation();
    /// Asks the platform to turn the screen; it shows from the next frame on.
    static void SetOrientation(ScreenOrientation orientation);

    /// Seconds without input until the screen dims, or one of the two constants.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    /// How overlay canvases are put on the screen.
    static View GetView();
    static Vec2 WorldToScreen(Vec3 world);
    static Vec3 ScreenToWorld(Vec2 point);
    /// The screen point in the local units of `transform`, as its canvas shows it.
    static Vec2 ScreenToLocal(const Transform& transform, Vec2 point);
    /// Whether the screen point is inside the rectangle of `transform`.
    static bool Contains(const Transform& transform, Vec2 point);
    /// The bounds of the rectangle of `transform`, in pixels.
    static Rect BoundsOf(const Transform& transform);

    /// A picture of the scene as it is now.
    static Bitmap Capture();

    /// For the platform.
    static const Display& GetDisplay();
    static void SetDisplay(const Display& display);
    static std::optional<ScreenOrientation> TakeOrientationRequest();
};

}  // namespace engine
