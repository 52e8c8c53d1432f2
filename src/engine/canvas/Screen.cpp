/*
 * Holds what the platform reports about its display and converts between screen, world and local
 * points. The platform writes through SetDisplay and collects orientation requests; the rest of
 * the engine reads. Conversions for a transform go through the view of its root canvas, or of the
 * main camera if it has none, while WorldToScreen and ScreenToWorld use the screen's own view.
 */
#include "engine/canvas/Screen.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/render/Rasterizer.h"
#include "engine/canvas/render/ScenePainter.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

struct ScreenState {
    Display display;
    std::optional<ScreenOrientation> orientationRequest;
    int sleepTimeout = Screen::kSystemSleepTimeout;
};

ScreenState& State() {
    // Never deleted, so it can still be used by destructors that run at exit.
    static auto* state = new ScreenState;
    return *state;
}

View ViewOf(const Transform& transform) {
    const Canvas* root = Canvas::RootOf(transform);
    return root != nullptr ? root->GetView() : Camera::ViewOf(Camera::Main());
}

}  // namespace

int Screen::Width() {
    return GetDisplay().width;
}

int Screen::Height() {
    return GetDisplay().height;
}

Vec2 Screen::Size() {
    return {Width(), Height()};
}

Vec2 Screen::Resolution() {
    return GetDisplay().resolution.value_or(Size());
}

float Screen::Dpi() {
    return GetDisplay().dpi;
}

Rect Screen::SafeArea() {
    return GetDisplay().safeArea.value_or(Rect::FromMinMax(Vec2(0), Size()));
}

const std::vector<Rect>& Screen::Cutouts() {
    return GetDisplay().cutouts;
}

ScreenOrientation Screen::Orientation() {
    return GetDisplay().orientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    // Only noted here; Orientation() changes when the platform reports a new display.
    State().orientationRequest = orientation;
}

int Screen::SleepTimeout() {
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

View Screen::GetView() {
    const Vec2 ratio = Size() / kDesignSize;
    // The smaller ratio keeps the whole design area visible: 1080 by 2400 pixels give ratios of 1
    // and 1.25, so a unit is one pixel and the spare height shows more of the world.
    return {Vec2(0), Size() / 2.0F, std::min(ratio.x, ratio.y)};
}

Vec2 Screen::WorldToScreen(Vec3 world) {
    return GetView().ToScreen(world);
}

Vec3 Screen::ScreenToWorld(Vec2 point) {
    return {GetView().ToWorld(point), 0};
}

Vec2 Screen::ScreenToLocal(const Transform& transform, Vec2 point) {
    return ScreenMatrix(transform, ViewOf(transform)).ToLocal(point).value_or(Vec2(0));
}

bool Screen::Contains(const Transform& transform, Vec2 point) {
    const auto local = ScreenMatrix(transform, ViewOf(transform)).ToLocal(point);
    // Does not use ScreenToLocal, whose fallback of (0, 0) could count as a hit when there is no
    // local point.
    return local && transform.LocalRect().Contains(*local);
}

Rect Screen::BoundsOf(const Transform& transform) {
    const View view = ViewOf(transform);
    const Rect world = transform.WorldBounds();
    // A view only moves and scales, so two converted corners are enough.
    return Rect::FromMinMax(view.ToScreen(world.Min()), view.ToScreen(world.Max()));
}

Bitmap Screen::Capture() {
    // Canvases are updated before the draw list is made from them, so that the picture includes
    // recent changes.
    Canvas::ForceUpdate();
    DrawList list;
    ScenePainter().Paint(list);
    return Rasterizer().Paint(list);
}

const Display& Screen::GetDisplay() {
    return State().display;
}

void Screen::SetDisplay(const Display& display) {
    // Reporting the same display again costs no redraw.
    if (display != State().display) {
        State().display = display;
        Scene::MarkChanged();
    }
}

std::optional<ScreenOrientation> Screen::TakeOrientationRequest() {
    // Taking the request also clears it, so each is delivered once; of several made in between,
    // the last one counts.
    return std::exchange(State().orientationRequest, std::nullopt);
}

}  // namespace engine
