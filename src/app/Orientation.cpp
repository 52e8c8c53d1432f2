/*
 * Watches the screen's orientation and can force it. One component compares the orientation in
 * each update with the last one it saw and passes a change on through a static event, so listeners
 * need no reference to the component. The other acts once, on waking, and compares the current
 * orientation with its own list. The two share no state.
 */
#include "app/Orientation.h"

#include "engine/scene/Scene.h"
#include "foundation/collections/ListExtensionMethods.h"

namespace QuivaneGames {

using engine::Log;
using engine::Screen;

void Orientation::OnCreate() {
    Width = Screen::Width();
    Height = Screen::Height();
    Log::Info(Format("Orientation:On App launch: {0}x{1}", Width, Height));
    // Taken as the baseline, so the orientation at launch is not announced as a change.
    mPrevOrientation = Screen::Orientation();
    engine::Scene::KeepAcrossScenes(Owner());
}

void Orientation::OnUpdate() {
    const engine::ScreenOrientation current = Screen::Orientation();
    if (current == mPrevOrientation) {
        return;
    }
    Log::Info(Format("Orientation changed to : {0}, Previous : {1}\n", current, mPrevOrientation) +
              Format("Res: {0}x{1}, Scree Res: {2}x{3}", Width, Height, Screen::Width(), Screen::Height()));
    // Without this the same turn would be announced again in every update.
    mPrevOrientation = current;
    OnOrientationChange.Invoke(current);
}

void SetOrientation::Describe(engine::Type<SetOrientation>& type) {
    type.Extends<Component>().Field("_AllowedOrientations", &SetOrientation::_AllowedOrientations);
}

void SetOrientation::OnCreate() {
    if (!ShouldChangeOrientation()) {
        Log::Info(Format("Already in the expected orientation of {0}", Screen::Orientation()));
        return;
    }
    Log::Info(Format("Changing orientation from: {0} to: {1}", Screen::Orientation(),
                     _AllowedOrientations.front()));
    Screen::SetOrientation(_AllowedOrientations.front());
    Owner()->SetActive(false);
}

bool SetOrientation::ShouldChangeOrientation() const {
    // The test for an empty list comes first, so front() has an element whenever OnCreate goes on
    // to use it.
    return !_AllowedOrientations.empty() &&
           !ListExtensionMethods::ContainsItem(_AllowedOrientations, Screen::Orientation());
}

}  // namespace QuivaneGames
