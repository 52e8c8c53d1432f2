#pragma once

#include "ui/tutorials/TutorialData.h"

/// What a tutorial does to the objects of the running scene, which it names by path. One that is missing is
/// logged and passed over.
namespace QuivaneGames::Tutorials::TutorialScene {

/// The step's target widget, if it names one.
engine::Ref<UiItem> FindTarget(const TutorialStep& step);
/// Clones the step's template and returns the widget in it that the player is to click.
engine::Ref<UiItem> InstantiateTemplate(const TutorialStep& step);

void Apply(const std::vector<InteractiveState>& states, const std::string& stepName);
void Apply(const std::vector<SceneObjectData>& objects);
/// Lifts the step's highlighted objects to `sortingOrder`, or puts them back.
void Highlight(const TutorialStep& step, bool on, int sortingOrder);

}  // namespace QuivaneGames::Tutorials::TutorialScene
