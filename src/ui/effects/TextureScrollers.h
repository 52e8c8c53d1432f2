#pragma once

#include "engine/canvas/Image.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Slides the texture of one material of the mesh renderer on its object.
class ScrollingUVs : public engine::Component {
public:
    static void Describe(engine::Type<ScrollingUVs>& type);

    /// Gives the material its first offset back; while the component is enabled it slides on from where it
    /// was.
    void ResetOffset();

    int materialIndex = 0;
    /// Texture sizes per second.
    engine::Vec2 uvAnimationRate{1, 0};
    std::string _TextureName{engine::Material::kMainTexture};

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    engine::Vec2 uvOffset{0};
    engine::Vec2 mDefaultUVOffset{0};
    engine::Ref<engine::Material> mMaterial;
};

namespace UI {

/// Slides an image's picture, which repeats, through its rectangle.
class UiScrollUV : public engine::Component {
public:
    enum class Direction { Vertical, Horizontal };

    static void Describe(engine::Type<UiScrollUV>& type);

    Direction _Direction = Direction::Vertical;
    /// By default the object's own.
    engine::Ref<engine::Image> _Image;
    /// Picture sizes per second.
    float _Speed = 0.25F;
    bool _UseUnscaledTime = false;
    std::string _PropertyName{engine::Material::kMainTexture};

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Vec2 mTexOffset{0};
};

}  // namespace UI
}  // namespace QuivaneGames
