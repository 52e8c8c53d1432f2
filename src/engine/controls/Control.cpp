/*
 * Keeps track of press, hover, focus and interactability, and shows the resulting state on a
 * target graphic. The handlers change a flag and call ShowState, which swaps the sprite at once
 * and either applies the tint and scale or starts a fade that OnUpdate carries on. Apply and
 * SwapSprite remember what the graphic looked like by itself, so that the neutral look can be
 * restored.
 */
#include "engine/controls/Control.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void StateColors::Describe(Type<StateColors>& type) {
    type.Field("normal", &StateColors::normal)
        .Field("highlighted", &StateColors::highlighted)
        .Field("pressed", &StateColors::pressed)
        .Field("selected", &StateColors::selected)
        .Field("disabled", &StateColors::disabled)
        .Field("fadeSeconds", &StateColors::fadeSeconds);
}

void StateSprites::Describe(Type<StateSprites>& type) {
    type.Field("highlighted", &StateSprites::highlighted)
        .Field("pressed", &StateSprites::pressed)
        .Field("selected", &StateSprites::selected)
        .Field("disabled", &StateSprites::disabled);
}

void Control::Describe(Type<Control>& type) {
    type.Extends<Component>()
        .Field("interactable", &Control::mInteractable)
        .Field("targetGraphic", &Control::mTargetGraphic)
        .Field("transition", &Control::mTransition)
        .Field("colors", &Control::mColors)
        .Field("sprites", &Control::mSprites)
        .Field("pressedScale", &Control::mPressedScale)
        .Method("SetInteractable", &Control::SetInteractable);
}

// Forgets a press in progress, so that switching the control back on does not show it as still
// pressed.
void Control::SetInteractable(bool interactable) {
    if (std::exchange(mInteractable, interactable) != interactable) {
        mPointerDown = false;
        ShowState();
    }
}

bool Control::AcceptsInput() const {
    return IsRunning() && mInteractable && CanvasGroup::AllowsInteraction(*GetTransform());
}

// The order of the checks is the precedence: a selected control under the pointer is Selected, not
// Highlighted.
ControlState Control::State() const {
    if (!mInteractable) {
        return ControlState::Disabled;
    }
    if (mPointerDown && (mPointerInside || HoldsPress())) {
        return ControlState::Pressed;
    }
    if (mSelected) {
        return ControlState::Selected;
    }
    return mPointerInside ? ControlState::Highlighted : ControlState::Normal;
}

void Control::Select() {
    Focus::Select(Owner());
}

// The old graphic gets its own scale and sprite back before it is let go; after that nothing here
// could reach it.
void Control::SetTargetGraphic(const Ref<Graphic>& graphic) {
    Apply({});
    SwapSprite(ControlState::Normal);
    mTargetGraphic = graphic;
    ShowState(true);
}

void Control::SetTransition(Transition transition) {
    mTransition = transition;
    ShowState(true);
}

void Control::SetColors(const StateColors& colors) {
    mColors = colors;
    ShowState(true);
}

void Control::SetSprites(const StateSprites& sprites) {
    mSprites = sprites;
    ShowState(true);
}

void Control::OnPointerDown(const PointerEvent& /*event*/) {
    // A press that begins while input is refused does not count later, even if the control is
    // switched on before the release.
    mPointerDown = AcceptsInput();
    mPointerInside = true;
    ShowState();
}

void Control::OnPointerUp(const PointerEvent& /*event*/) {
    mPointerDown = false;
    ShowState();
}

void Control::OnPointerEnter(const PointerEvent& /*event*/) {
    mPointerInside = true;
    ShowState();
}

void Control::OnPointerExit(const PointerEvent& /*event*/) {
    mPointerInside = false;
    ShowState();
}

void Control::OnSelect() {
    mSelected = true;
    ShowState();
}

void Control::OnDeselect() {
    mSelected = false;
    ShowState();
}

void Control::OnCreate() {
    if (!mTargetGraphic) {
        mTargetGraphic = GetComponent<Graphic>();
    }
}

void Control::OnEnable() {
    ShowState(true);
}

// Restores the graphic directly, because ShowState does nothing for a control that is not running.
void Control::OnDisable() {
    mPointerDown = false;
    mPointerInside = false;
    mSelected = false;
    mFadeProgress = 1;
    Apply({});
    SwapSprite(ControlState::Normal);
    if (Focus::Selected() == Owner()) {
        Focus::Select(nullptr);
    }
}

void Control::OnUpdate() {
    if (mFadeProgress < 1) {
        // ShowState begins a fade only when fadeSeconds is above zero, which this division relies
        // on. With 0.12 seconds, a frame of 0.03 adds a quarter.
        mFadeProgress = Clamp01(mFadeProgress + Time::UnscaledDelta() / mColors.fadeSeconds);
        const Look goal = LookOf(State());
        Apply({Lerp(mFadeStart.tint, goal.tint, mFadeProgress),
               Lerp(mFadeStart.scale, goal.scale, mFadeProgress)});
    }
}

Control::Look Control::LookOf(ControlState state) const {
    // Indexed by ControlState, so the order must match that enum. The pressed scale applies
    // whatever the transition is.
    const std::array tints{mColors.normal, mColors.highlighted, mColors.pressed, mColors.selected,
                           mColors.disabled};
    return {mTransition == Transition::Tint ? tints[static_cast<int>(state)] : Color::kWhite,
            state == ControlState::Pressed ? mPressedScale : 1};
}

void Control::ShowState(bool atOnce) {
    if (!IsRunning()) {
        return;
    }
    const ControlState state = State();
    SwapSprite(mTransition == Transition::SpriteSwap ? state : ControlState::Normal);
    // Starts from the look shown now, so a fade that is interrupted turns around without a jump.
    mFadeStart = mLook;
    mFadeProgress = 0;
    if (atOnce || state == ControlState::Pressed || mColors.fadeSeconds <= 0) {
        mFadeProgress = 1;
        Apply(LookOf(state));
    }
}

void Control::Apply(const Look& look) {
    const Look previous = std::exchange(mLook, look);
    if (!mTargetGraphic) {
        return;
    }
    if (look.tint != previous.tint) {
        mTargetGraphic->SetTint(look.tint);
    }
    if (look.scale != previous.scale) {
        // An animation may have set the scale since; then that is the scale to return to.
        Transform& target = *mTargetGraphic->GetTransform();
        // With a rest scale of 1 and a look of 0.8, the target should stand at 0.8. If it stands
        // at 1.2 instead, 1.2 becomes the new rest scale.
        if (target.LocalScale() != mRestScale * previous.scale) {
            mRestScale = target.LocalScale();
        }
        target.SetLocalScale(mRestScale * look.scale);
        // The inverse of the look's scale: 0.8 gives 1.25, and the two multiply to 1.
        mTargetGraphic->SetHitScale(1 / look.scale);
    }
}

// Normal maps to an empty sprite, and an empty sprite means going back to the image's own.
void Control::SwapSprite(ControlState state) {
    const Ref<Image> image = mTargetGraphic.As<Image>();
    if (!image) {
        return;
    }
    const std::array<Ref<Sprite>, 5> sprites{nullptr, mSprites.highlighted, mSprites.pressed,
                                             mSprites.selected, mSprites.disabled};
    if (const Ref<Sprite>& sprite = sprites[static_cast<int>(state)]) {
        // Saved only on the first swap; going from highlighted to pressed must not record the
        // highlighted sprite as the image's own. The optional also tells an image without a sprite
        // from nothing saved.
        mOwnSprite = mOwnSprite.value_or(image->GetSprite());
        image->SetSprite(sprite);
    } else if (mOwnSprite) {
        image->SetSprite(*std::exchange(mOwnSprite, std::nullopt));
    }
}

}  // namespace engine
