/*
 * Animates waiting indicators from the frame time. The text animation asks NextRow() for a row at
 * each step and hands it to ShowRow(); the label version overrides both, so the timing stays in
 * the base class. The circular one fills its image by the elapsed share of its period.
 */
#include "ui/components/LoadingIndicators.h"

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames::UI {

void LoadingTextAnim::Describe(engine::Type<LoadingTextAnim>& type) {
    type.Extends<engine::Component>()
        .Field("_Text", &LoadingTextAnim::_Text)
        .Field("_MaxLength", &LoadingTextAnim::_MaxLength)
        .Field("_AmimSpeed", &LoadingTextAnim::_AmimSpeed);
}

void LoadingTextAnim::OnUpdate() {
    mElapsedTime += engine::Time::Delta();
    if (mElapsedTime >= _AmimSpeed) {
        // The surplus is dropped, so a slow frame gives one step and not several.
        mElapsedTime = 0;
        ShowRow(NextRow());
    }
}

std::string LoadingTextAnim::NextRow() {
    mText += _Text;
    // Tested after appending, so a full row turns into an empty one, which is a step of its own.
    if (Strings::Length(mText) > _MaxLength) {
        mText.clear();
    }
    return mText;
}

void LoadingTextAnimComponent::Describe(engine::Type<LoadingTextAnimComponent>& type) {
    type.Extends<LoadingTextAnim>()
        .Field("_KeepCentered", &LoadingTextAnimComponent::_KeepCentered)
        .Method("KeepCentered", &LoadingTextAnimComponent::KeepCentered);
}

void LoadingTextAnimComponent::OnStart() {
    mLabel = GetComponent<engine::Text>();
    // Kept apart from the dots, because each row is added to this text and not to the previous
    // label.
    mBaseText = mLabel->GetText();
}

std::string LoadingTextAnimComponent::NextRow() {
    if (!_KeepCentered) {
        return LoadingTextAnim::NextRow();
    }
    // Runs from 1 to _MaxLength and never shows an empty row.
    mVisibleCount = mVisibleCount < _MaxLength ? mVisibleCount + 1 : 1;
    std::string row;
    for (int copy = 0; copy < _MaxLength; ++copy) {
        // The tag makes what follows it transparent while it still takes up room. With two of
        // three visible, the row is "..<alpha=#00>.".
        row += copy < mVisibleCount ? _Text : "<alpha=#00>" + _Text;
    }
    return row;
}

void LoadingTextAnimComponent::ShowRow(const std::string& row) {
    mLabel->SetText(mBaseText + row);
}

void CircularLoader::Describe(engine::Type<CircularLoader>& type) {
    type.Extends<engine::Component>()
        .Field("_Image", &CircularLoader::_Image)
        .Field("_Time", &CircularLoader::_Time);
}

void CircularLoader::OnUpdate() {
    mElapsedTime += engine::Time::Delta();
    if (mElapsedTime <= _Time) {
        _Image->SetFillAmount(engine::InverseLerp(0, _Time, mElapsedTime));
    } else {
        mElapsedTime = 0;
    }
}

}  // namespace QuivaneGames::UI
