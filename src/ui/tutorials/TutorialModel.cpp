/*
 * Keeps the names of completed tutorials in memory and mirrors them as one JSON list in the
 * preferences. The constructor reads the stored list once; after that, queries look only at memory
 * and each change is saved at once. ClearAll deletes the stored key rather than saving an empty
 * list.
 */
#include "ui/tutorials/TutorialModel.h"

#include <algorithm>

#include "engine/device/Preferences.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::Tutorials {

using engine::Preferences;

TutorialModel::TutorialModel() {
    if (!Preferences::HasKey(mKey)) {
        return;
    }
    try {
        mTutorials = ExtensionMethods::FromJson<std::vector<std::string>>(Preferences::GetString(mKey));
        QZ_LOG(Tutorials, "Total tutorials complete so far : {0}", mTutorials.size());
    } catch (const JsonError& error) {
        // A list that cannot be parsed is deleted, so the next start finds no key and begins with
        // nothing completed.
        QzDebug::LogError(Format("Dropping the damaged preference {0}: {1}", mKey, error),
                          QzDebug::Mask::Tutorials);
        ClearAll();
    }
}

bool TutorialModel::IsTutorialComplete(const std::string& name) const {
    // The flag wins over the list but leaves it alone, so clearing the flag brings back the
    // recorded answers.
    if (_Skip) {
        return true;
    }
    const bool isComplete = std::ranges::count(mTutorials, name) > 0;
    QZ_LOG(Tutorials, "IsTutorialComplete : {0} : {1}", name, isComplete);
    return isComplete;
}

void TutorialModel::MarkTutorialComplete(const std::string& name) {
    // A name is stored once; completing a tutorial again neither grows the list nor writes the
    // preferences.
    if (std::ranges::count(mTutorials, name) == 0) {
        QZ_LOG(Tutorials, "Marking {0} as completed.", name);
        mTutorials.push_back(name);
        Save();
    }
}

void TutorialModel::UnMarkTutorialComplete(const std::string& name) {
    if (std::erase(mTutorials, name) > 0) {
        QZ_LOG(Tutorials, "UnMarking {0} as completed.", name);
        Save();
    }
}

void TutorialModel::ClearAll() {
    QZ_LOG(Tutorials, "Clearing tutorial status. {0} completed so far.", mTutorials.size());
    mTutorials.clear();
    Preferences::DeleteKey(mKey);
    Preferences::Save();
}

void TutorialModel::Save() const {
    Preferences::SetString(mKey, ExtensionMethods::ToJson(mTutorials));
    Preferences::Save();
    QZ_LOG(Tutorials, "Tutorials status saved, complete so far : {0}", mTutorials.size());
}

}  // namespace QuivaneGames::Tutorials
