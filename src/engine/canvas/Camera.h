#pragma once

#include "engine/canvas/Screen.h"
#include "engine/scene/Component.h"

namespace engine {

/// Looks straight at the world's plane. At the origin and with its default settings it sees what an overlay
/// canvas shows. Scene data: backgroundColor, orthographic, size, fieldOfView.
class Camera : public Component {
public:
    static void Describe(Type<Camera>& type);

    /// The camera that has been enabled longest; empty when there is none.
    static Ref<Camera> Main();
    /// The view of `camera`, or without one the screen's own.
    static View ViewOf(const Ref<Camera>& camera);

    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 point) const;
    View GetView() const;

    /// What shows where nothing is drawn.
    Color BackgroundColor() const { return mBackgroundColor; }

    bool IsOrthographic() const { return mOrthographic; }
    void SetOrthographic(bool orthographic);
    /// Half the height that an orthographic camera sees on a screen of the design size.
    float OrthographicSize() const { return mSize; }
    void SetOrthographicSize(float size);
    /// In degrees, for a camera that is not orthographic.
    float FieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kDefaultSize = Screen::kDesignSize.y / 2;
    static constexpr float kDefaultFieldOfView = 60;

    Color mBackgroundColor{0, 0, 0, 1};
    bool mOrthographic = true;
    float mSize = kDefaultSize;
    float mFieldOfView = kDefaultFieldOfView;
};

}  // namespace engine
