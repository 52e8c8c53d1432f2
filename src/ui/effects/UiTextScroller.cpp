#include "ui/effects/UiTextScroller.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "ui/layout/RectTransformExtensions.h"

namespace QuivaneGames::UI {

using engine::Ref;
using engine::Text;
using engine::Transform;
using engine::Vec3;

void UiTextScroller::Describe(engine::Type<UiTextScroller>& type) {
    type.Extends<Component>()
        .Field("_TextItem", &UiTextScroller::_TextItem)
        .Field("_Parent", &UiTextScroller::_Parent)
        .Field("_Speed", &UiTextScroller::_Speed)
        .Field("_Offset", &UiTextScroller::_Offset)
        .Field("_StartDelay", &UiTextScroller::_StartDelay)
        .Method("Compute", &UiTextScroller::Compute)
        .Method("StartScrolling", &UiTextScroller::StartScrolling);
}

void UiTextScroller::Compute() {
    SetEnabled(false);
    CancelCalls("StartScrolling");
    if (const auto rest = std::exchange(mRestPosition, std::nullopt)) {
        _TextItem->SetAnchoredPosition(*rest);
    }
    const Ref<Text> text = _TextItem->GetComponent<Text>();
    mWidth = text->PreferredWidth();
    mParentRect = RectTransformExtensions::WorldRect(_Parent);
    const bool isTooLong = mWidth > mParentRect.width;
    if (isTooLong) {
        PrepareCopy(text->GetText());
        CallAfter("StartScrolling", _StartDelay);
    }
    if (_TextItemCloned) {
        _TextItemCloned->Owner()->SetActive(isTooLong);
    }
}

void UiTextScroller::OnEnable() {
    Text::Changed().Add({this, &UiTextScroller::OnTextChanged});
}

void UiTextScroller::OnDisable() {
    Text::Changed().Remove({this, &UiTextScroller::OnTextChanged});
}

void UiTextScroller::OnUpdate() {
    if (!_TextItemCloned || !_TextItemCloned->Owner()->IsActiveSelf()) {
        return;
    }
    mRestPosition = mRestPosition.value_or(_TextItem->AnchoredPosition());
    for (const Ref<Transform>& copy : {_TextItem, _TextItemCloned}) {
        copy->SetLocalPosition(copy->LocalPosition() - Vec3(_Speed * engine::Time::Delta(), 0, 0));
    }
    Wrap(_TextItem, _TextItemCloned);
    Wrap(_TextItemCloned, _TextItem);
}

void UiTextScroller::OnTextChanged(const Ref<Text>& text) {
    if (text->GetTransform() == _TextItem) {
        Compute();
    }
}

void UiTextScroller::PrepareCopy(const std::string& text) {
    if (_TextItemCloned) {
        _TextItemCloned->GetComponent<Text>()->SetText(text);
    } else {
        _TextItemCloned = engine::Clone(_TextItem, GetTransform());
    }
    _TextItemCloned->Owner()->SetName(_TextItem->Name() + "-Clone");
    _TextItemCloned->SetLocalPosition(_TextItem->LocalPosition() + Vec3(mWidth + _Offset, 0, 0));
}

void UiTextScroller::Wrap(const Ref<Transform>& copy, const Ref<Transform>& other) const {
    const engine::Rect rect = RectTransformExtensions::WorldRect(copy);
    const bool isLeft = rect.Max().x < mParentRect.x;
    if (isLeft || rect.x > mParentRect.Max().x) {
        const Vec3 beside = other->LocalPosition();
        copy->SetLocalPosition({beside.x + (isLeft ? 1.0F : -1.0F) * (mWidth + _Offset), 0, beside.z});
    }
}

}  // namespace QuivaneGames::UI
