/*
 * Decides whether controls may react by walking from an object up through its parents, and marks
 * the scene changed when a group's alpha does.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/canvas/EnabledComponent.h"
#include "engine/scene/Scene.h"

namespace engine {

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Extends<Component>()
        .Field("alpha", &CanvasGroup::mAlpha)
        .Field("interactable", &CanvasGroup::mInteractable)
        .Field("blocksRaycasts", &CanvasGroup::mBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::mIgnoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha);
}

bool CanvasGroup::AllowsInteraction(const Transform& transform) {
    for (const Transform* node = &transform; node != nullptr; node = node->Parent().Get()) {
        const auto* group = EnabledComponent<CanvasGroup>(*node);
        // The nearest enabled group that is switched off or ignores its parents decides; an
        // interactable one that ignores them allows interaction even below a group that is off.
        if (group != nullptr && (!group->mInteractable || group->mIgnoreParentGroups)) {
            return group->mInteractable;
        }
    }
    return true;
}

void CanvasGroup::SetAlpha(float alpha) {
    if (std::exchange(mAlpha, Clamp01(alpha)) != Clamp01(alpha)) {
        Scene::MarkChanged();
    }
}

}  // namespace engine
