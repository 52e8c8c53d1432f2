/*
 * Raises the button's click event when it is tapped while the control accepts input.
 */
#include "engine/controls/Button.h"

namespace engine {

void Button::Describe(Type<Button>& type) {
    type.Extends<Control>().Field("onClick", &Button::mOnClick);
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (AcceptsInput()) {
        mOnClick.Invoke();
    }
}

}  // namespace engine
