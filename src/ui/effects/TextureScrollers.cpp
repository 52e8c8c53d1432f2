#include "ui/effects/TextureScrollers.h"

#include "engine/canvas/MeshRenderer.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames {

using engine::Time;

void ScrollingUVs::Describe(engine::Type<ScrollingUVs>& type) {
    type.Extends<Component>()
        .Field("materialIndex", &ScrollingUVs::materialIndex)
        .Field("uvAnimationRate", &ScrollingUVs::uvAnimationRate)
        .Field("_TextureName", &ScrollingUVs::_TextureName)
        .Method("ResetOffset", &ScrollingUVs::ResetOffset);
}

void ScrollingUVs::ResetOffset() {
    if (mMaterial) {
        mMaterial->SetTextureOffset(_TextureName, mDefaultUVOffset);
    }
}

void ScrollingUVs::OnCreate() {
    const auto renderer = GetComponent<engine::MeshRenderer>();
    mMaterial = renderer ? renderer->MaterialAt(materialIndex) : nullptr;
    if (mMaterial) {
        mDefaultUVOffset = mMaterial->TextureOffset(_TextureName);
    } else {
        QzDebug::LogError(Format("{0} has no material {1} to scroll", Owner()->Path(), materialIndex));
    }
}

void ScrollingUVs::OnLateUpdate() {
    if (mMaterial) {
        uvOffset += uvAnimationRate * Time::Delta();
        mMaterial->SetTextureOffset(_TextureName, uvOffset);
    }
}

void UI::UiScrollUV::Describe(engine::Type<UiScrollUV>& type) {
    type.Extends<Component>()
        .Field("_Direction", &UiScrollUV::_Direction)
        .Field("_Image", &UiScrollUV::_Image)
        .Field("_Speed", &UiScrollUV::_Speed)
        .Field("_UseUnscaledTime", &UiScrollUV::_UseUnscaledTime)
        .Field("_PropertyName", &UiScrollUV::_PropertyName);
}

void UI::UiScrollUV::OnCreate() {
    if (!_Image) {
        _Image = GetComponent<engine::Image>();
    }
}

void UI::UiScrollUV::OnUpdate() {
    if (_Image) {
        float& offset = _Direction == Direction::Vertical ? mTexOffset.y : mTexOffset.x;
        offset += _Speed * (_UseUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
        _Image->OwnMaterial().SetTextureOffset(_PropertyName, mTexOffset);
    }
}

}  // namespace QuivaneGames
