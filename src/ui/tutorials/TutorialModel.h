#pragma once

#include <string>
#include <vector>

#include "ioc/QVModel.h"

namespace QuivaneGames::Tutorials {

class TutorialData;

/// Remembers, between runs, which tutorials the player has completed.
class TutorialModel : public QVModel {
public:
    TutorialModel();

    bool IsTutorialComplete(const std::string& name) const;
    void MarkTutorialComplete(const std::string& name);
    void UnMarkTutorialComplete(const std::string& name);
    void ClearAll();
    bool IsTutorialPlaying() const { return static_cast<bool>(_CurrentTutorialData); }

    /// Every tutorial counts as complete and none plays.
    bool _Skip = false;
    engine::Ref<TutorialData> _CurrentTutorialData;

private:
    static constexpr const char* mKey = "yk-tuts";

    void Save() const;

    /// In the order of completion.
    std::vector<std::string> mTutorials;
};

}  // namespace QuivaneGames::Tutorials
