#pragma once

#include <optional>

#include "engine/canvas/input/Focus.h"
#include "engine/canvas/input/PointerEvent.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class Sprite;

enum class ControlState { Normal, Highlighted, Pressed, Selected, Disabled };

/// How a control's target graphic shows its state.
enum class Transition { None, Tint, SpriteSwap };

/// The tint of each state. A press shows at once; the other changes fade.
struct StateColors {
    static void Describe(Type<StateColors>& type);

    Color normal;
    Color highlighted;
    Color pressed{0.8F, 0.8F, 0.8F, 1};
    Color selected;
    Color disabled{0.7F, 0.7F, 0.7F, 0.55F};
    float fadeSeconds = 0.12F;
};

/// The sprite of each state; where one is empty, the image's own shows.
struct StateSprites {
    static void Describe(Type<StateSprites>& type);

    Ref<Sprite> highlighted;
    Ref<Sprite> pressed;
    Ref<Sprite> selected;
    Ref<Sprite> disabled;
};

/// The base of what can be operated with a pointer; it shows being pressed and being switched off.
/// Scene data: interactable, targetGraphic (by default the object's own), transition, colors, sprites,
/// pressedScale (of the target graphic's object).
class Control : public Component,
                public PointerDownHandler,
                public PointerUpHandler,
                public PointerEnterHandler,
                public PointerExitHandler,
                public FocusHandler {
public:
    static void Describe(Type<Control>& type);

    bool IsInteractable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    /// Whether the control is running and interactable, and no canvas group has switched it off.
    bool AcceptsInput() const;
    ControlState State() const;

    /// Gives the control's object the focus.
    void Select();

    const Ref<Graphic>& TargetGraphic() const { return mTargetGraphic; }
    void SetTargetGraphic(const Ref<Graphic>& graphic);
    Transition GetTransition() const { return mTransition; }
    void SetTransition(Transition transition);
    const StateColors& Colors() const { return mColors; }
    void SetColors(const StateColors& colors);
    void SetSprites(const StateSprites& sprites);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// True for a control that stays pressed while the pointer is dragged off it.
    virtual bool HoldsPress() const { return false; }

private:
    /// The part of the look that fades.
    struct Look {
        Color tint;
        float scale = 1;
    };

    Look LookOf(ControlState state) const;
    void ShowState(bool atOnce = false);
    void Apply(const Look& look);
    void SwapSprite(ControlState state);

    bool mInteractable = true;
    Ref<Graphic> mTargetGraphic;
    Transition mTransition = Transition::Tint;
    StateColors mColors;
    StateSprites mSprites;
    float mPressedScale = 1;

    bool mPointerDown = false;
    bool mPointerInside = false;
    bool mSelected = false;

    Look mLook;
    Look mFadeStart;
    float mFadeProgress = 1;
    Vec3 mRestScale{1};
    std::optional<Ref<Sprite>> mOwnSprite;
};

}  // namespace engine
