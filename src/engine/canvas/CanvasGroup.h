#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Fades its object and all below it, or takes them out of the pointer's reach.
/// Scene data: alpha, interactable, blocksRaycasts, ignoreParentGroups.
class CanvasGroup : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    /// False when a group at or above `transform` has switched its controls off.
    static bool AllowsInteraction(const Transform& transform);

    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha);

    bool IsInteractable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }

    /// When false, pointers pass through to what is behind.
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { mBlocksRaycasts = blocks; }

    bool IgnoresParentGroups() const { return mIgnoreParentGroups; }

private:
    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace engine
