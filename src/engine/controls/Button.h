#pragma once

#include "engine/controls/Control.h"

namespace engine {

/// A control that reports being tapped. Scene data: onClick.
class Button : public Control, public PointerClickHandler {
public:
    static void Describe(Type<Button>& type);

    Event<>& Clicked() { return mOnClick; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    Event<> mOnClick;
};

}  // namespace engine
