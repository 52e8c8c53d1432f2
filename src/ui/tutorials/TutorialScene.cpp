/*
 * Turns the paths and templates of a tutorial step into live scene objects and changes them.
 * FindTarget and InstantiateTemplate hand back a widget, or null when some link of the chain is
 * absent, so callers must check the result. The two Apply overloads and Highlight work through
 * lists, and an entry that cannot be resolved does not stop those after it. Nothing is remembered
 * between calls: undoing a highlight means calling again with the same step.
 */
#include "ui/tutorials/TutorialScene.h"

#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"

namespace QuivaneGames::Tutorials::TutorialScene {
namespace {

using engine::Ref;
using engine::Scene;

/// An object that is to be shown is inactive until then.
Ref<engine::SceneObject> FindEvenIfInactive(const std::string& path) {
    // The direct lookup goes first; only when it fails are all transforms walked, inactive ones
    // included, and their full paths compared.
    if (const auto active = Scene::Find(path)) {
        return active;
    }
    const std::string ending = path.starts_with('/') ? path : "/" + path;
    for (const auto& node : Scene::FindAll<engine::Transform>(true)) {
        const std::string full = "/" + node->Owner()->Path();
        // A path with a leading slash must match from the root; any other may match the end of a
        // full path. The added slash keeps names whole: "Panel/Ok" becomes "/Panel/Ok", which
        // matches "/Root/Panel/Ok" but not "/Root/MyPanel/Ok". The first match wins.
        if (path.starts_with('/') ? full == ending : full.ends_with(ending)) {
            return node->Owner();
        }
    }
    return nullptr;
}

void Place(engine::Transform& clone, const TutorialStep& step) {
    const auto parent = Scene::Find(step._ParentPath);
    if (!parent) {
        QzDebug::LogError("Could not find object at path : " + step._ParentPath);
        return;
    }
    // The parent is set first because the position and scale that follow are relative to it.
    clone.SetParent(parent->GetTransform(), false);
    clone.SetLocalPosition(step._Position);
    clone.SetLocalScale(step._Scale);
}

}  // namespace

Ref<UiItem> FindTarget(const TutorialStep& step) {
    if (step._TargetPath.empty()) {
        QZ_LOG(Tutorials, "Target object path is empty for step {0}, Not doing anything : ", step._StepName);
        return nullptr;
    }
    const auto object = Scene::Find(step._TargetPath);
    if (!object) {
        QzDebug::LogError("Could not find Target object at path : " + step._TargetPath);
        return nullptr;
    }
    const auto widget = object->GetComponent<UiItem>();
    if (!widget) {
        QzDebug::LogError("Could not find UiItem component under " + step._TargetPath,
                          QzDebug::Mask::Tutorials);
    }
    return widget;
}

Ref<UiItem> InstantiateTemplate(const TutorialStep& step) {
    const auto clone = step._TemplateObject ? engine::Clone(step._TemplateObject) : nullptr;
    if (!clone) {
        QzDebug::LogError("No template to instantiate for step : " + step._StepName);
        return nullptr;
    }
    // The step's position and scale count only together with a parent path; without one the clone
    // stays as it was cloned.
    if (!step._ParentPath.empty()) {
        Place(*clone->GetTransform(), step);
    }
    const auto child = clone->GetTransform()->Find(step._InteractiveAssetPath);
    if (!child) {
        QzDebug::LogError("Could not find asset at path : " + step._InteractiveAssetPath);
        return nullptr;
    }
    return child->GetComponent<UiItem>();
}

void Apply(const std::vector<InteractiveState>& states, const std::string& stepName) {
    for (const InteractiveState& state : states) {
        const auto object = Scene::Find(state._Path);
        // Unlike the overload for scene objects, this one does not search among inactive objects.
        if (!object) {
            QzDebug::LogError(
                Format("ApplyInteractiveStateData<{0}>:Could not find object at path : {1} for {2}",
                       state._IsInteractive, state._Path, stepName));
        } else if (const auto widget = object->GetComponent<UiItem>()) {
            widget->SetInteractive(state._IsInteractive);
        } else {
            QzDebug::LogError(
                Format("ApplyInteractiveStateData<{0}>:Could not find UiItem component under {1}",
                       state._IsInteractive, state._Path),
                QzDebug::Mask::Tutorials);
        }
    }
}

void Apply(const std::vector<SceneObjectData>& objects) {
    // Entries take effect in list order, so a parent can be activated before its child, and for an
    // object listed twice the later entry decides.
    for (const SceneObjectData& data : objects) {
        if (const auto object = FindEvenIfInactive(data._ObjectPath)) {
            QZ_LOG(Tutorials, "{0} : SetActive({1})", data._ObjectPath, data._Enable);
            object->SetActive(data._Enable);
        } else {
            QzDebug::LogError("Could not find object at path : " + data._ObjectPath);
        }
    }
}

void Highlight(const TutorialStep& step, bool on, int sortingOrder) {
    for (const std::string& path : step._HighlightObjects) {
        // The search includes inactive objects, so a highlight can still be removed from an object
        // that was hidden in the meantime.
        const auto object = FindEvenIfInactive(path);
        if (!object) {
            QzDebug::LogError("Could not find object at path : \"" + path + "\" to highlight");
        } else if (on) {
            Utilities::AddCanvas(object, true, sortingOrder);
        } else {
            Utilities::RemoveCanvas(object);
        }
    }
}

}  // namespace QuivaneGames::Tutorials::TutorialScene
