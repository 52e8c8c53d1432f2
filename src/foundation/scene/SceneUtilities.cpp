// The functions of Utilities that work on scene objects.

#include "engine/canvas/Canvas.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"

namespace QuivaneGames {
namespace {

using ObjectRef = Utilities::ObjectRef;
using TransformRef = Utilities::TransformRef;

template <class T>
engine::Ref<T> GetOrAddComponent(const ObjectRef& object) {
    const engine::Ref<T> existing = object->GetComponent<T>();
    return existing ? existing : object->AddComponent<T>();
}

}  // namespace

ObjectRef Utilities::InstantiateObject(const engine::Ref<engine::Object>& original, const std::string& name,
                                       const TransformRef& parent) {
    try {
        const auto object = original.As<engine::SceneObject>();
        if (!object) {
            throw std::invalid_argument("There is no scene object to instantiate.");
        }
        const ObjectRef clone = AddChild(parent, object);
        if (clone) {
            clone->SetName(name);
        }
        return clone;
    } catch (const std::exception& error) {
        QzDebug::LogException(Format("{0}, Name: {1}", error, name));
        return nullptr;
    }
}

ObjectRef Utilities::AddChild(const TransformRef& parent, const ObjectRef& original) {
    const ObjectRef clone = engine::Clone(original, parent);
    if (clone && parent) {
        engine::Transform& transform = *clone->GetTransform();
        transform.SetLocalPosition(engine::Vec3(0));
        transform.SetLocalRotation(engine::Vec3(0));
        transform.SetLocalScale(engine::Vec3(1));
    }
    return clone;
}

void Utilities::DestroyAndLog(const engine::Ref<engine::Object>& object, const std::string& name) {
    QzDebug::Log("Destroying : " + name);
    engine::DestroyNow(object);
}

TransformRef Utilities::FindChildTransform(const ObjectRef& object, std::string_view name, bool inactive) {
    if (object->Name() == name) {
        return object->GetTransform();
    }
    for (const engine::Transform* child : object->GetTransform()->Children()) {
        if (inactive || child->Owner()->IsActiveSelf()) {
            if (TransformRef found = FindChildTransform(child->Owner(), name, inactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Utilities::SendMessageUpwards(const ObjectRef& object, std::string_view method, int depth,
                                   engine::Receiver receiver) {
    TransformRef level = object->GetTransform();
    for (int sent = 0; sent < depth; ++sent) {
        level = level->Parent();
        level->Owner()->Send(method, {}, engine::Reach::Self, receiver);
    }
}

void Utilities::AddCanvas(const ObjectRef& object, bool clickable, int sortingOrder) {
    const auto canvas = GetOrAddComponent<engine::Canvas>(object);
    if (clickable) {
        GetOrAddComponent<engine::Raycaster>(object);
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
}

void Utilities::RemoveCanvas(const ObjectRef& object) {
    engine::DestroyNow(object->GetComponent<engine::Raycaster>());
    engine::DestroyNow(object->GetComponent<engine::Canvas>());
}

engine::Routine Utilities::WaitAndDelete(float waitTime, ObjectRef object) {
    co_await engine::WaitSeconds(waitTime);
    engine::Destroy(object);
}

engine::Routine Utilities::WaitAndActivate(float waitTime, ObjectRef object, bool active) {
    co_await engine::WaitSeconds(waitTime);
    object->SetActive(active);
}

engine::Routine Utilities::WaitAndActivateAfterFrameEnd(ObjectRef object, bool active,
                                                        engine::Callback<> callback) {
    co_await engine::EndOfFrame();
    object->SetActive(active);
    callback();
}

}  // namespace QuivaneGames
