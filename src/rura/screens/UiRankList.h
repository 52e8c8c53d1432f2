#pragma once

#include "ui/core/UiMenu.h"

namespace KestwoldGames::Rura {

/// A panel around a list of ranks: it is as high as a short list, and scrolls a long one.
class UiRankList : public UiMenu {
public:
    static void Describe(engine::Type<UiRankList>& type);

protected:
    void OnCreate() override;
    /// Call it on the shown panel, once the rows are there.
    void FitList(std::size_t rowCount);

private:
    engine::Routine FitAtEndOfFrame(std::size_t rowCount);

    engine::Ref<engine::Transform> _ScrollView;

    /// The height that the scene gives the view, which is that of a scrolling list.
    float mFullHeight = 0;
};

}  // namespace KestwoldGames::Rura
