#include "engine/canvas/Camera.h"

#include "engine/scene/Scene.h"

namespace engine {

namespace {

std::vector<Camera*>& EnabledCameras() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}

float HalfHeightAtUnitDistance(float fieldOfView) {
    return std::tan(glm::radians(std::clamp(fieldOfView, 1.0F, 179.0F)) / 2);
}

}  // namespace

void Camera::Describe(Type<Camera>& type) {
    type.Extends<Component>()
        .Field("backgroundColor", &Camera::mBackgroundColor)
        .Field("orthographic", &Camera::mOrthographic)
        .Field("size", &Camera::mSize)
        .Field("fieldOfView", &Camera::mFieldOfView);
}

Ref<Camera> Camera::Main() {
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

View Camera::ViewOf(const Ref<Camera>& camera) {
    return camera ? camera->GetView() : Screen::GetView();
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return GetView().ToScreen(world);
}

Vec3 Camera::ScreenToWorld(Vec2 point) const {
    return {GetView().ToWorld(point), 0};
}

View Camera::GetView() const {
    View view = Screen::GetView();
    view.worldCenter = GetTransform()->WorldPosition();
    view.pixelsPerUnit *= mOrthographic ? kDefaultSize / std::max(mSize, 0.001F)
                                        : HalfHeightAtUnitDistance(kDefaultFieldOfView) /
                                              HalfHeightAtUnitDistance(mFieldOfView);
    return view;
}

void Camera::SetOrthographic(bool orthographic) {
    mOrthographic = orthographic;
    Scene::MarkChanged();
}

void Camera::SetOrthographicSize(float size) {
    mSize = size;
    Scene::MarkChanged();
}

void Camera::SetFieldOfView(float degrees) {
    mFieldOfView = degrees;
    Scene::MarkChanged();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

}  // namespace engine
