/*
 * Holds released objects in one list and destroys those whose reference count has fallen to what
 * they and the list hold themselves. Add merely records; the destroying waits for a call to Sweep,
 * which posts itself again as long as it drops entries.
 */
#include "engine/assets/Orphans.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine::Orphans {
namespace {

struct Orphan {
    Ref<Object> object;
    /// With this entry's own.
    long referencesWhenUnused;
};

std::vector<Orphan> orphans;

}  // namespace

long CountReferences(const Object& object) {
    long count = object.ReferenceCount();
    if (const auto* node = dynamic_cast<const SceneObject*>(&object)) {
        for (const Component* component : node->Components()) {
            count += component->ReferenceCount();
        }
        for (int index = 0; index < node->GetTransform()->ChildCount(); ++index) {
            const SceneObject& child = *node->GetTransform()->Child(index)->Owner();
            count += CountReferences(child);
        }
    }
    return count;
}

void Add(const Ref<Object>& object, long ownReferences) {
    // The list's own reference is the extra one: an unused plain asset counts 1, which equals 0 +
    // 1.
    orphans.push_back({object, ownReferences + 1});
}

void Sweep() {
    for (const auto& [object, referencesWhenUnused] : orphans) {
        if (object && CountReferences(*object) <= referencesWhenUnused) {
            DestroyNow(object);
        }
    }
    // A destroyed object keeps its references until its memory is freed, which takes the end of a frame.
    if (std::erase_if(orphans, [](const Orphan& orphan) { return !orphan.object; }) > 0) {
        // Posting from within a post delays the sweep by one more turn.
        Runtime::Post([] { Runtime::Post(&Sweep); });
    }
}

}  // namespace engine::Orphans
