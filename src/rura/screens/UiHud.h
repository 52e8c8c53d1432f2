#pragma once

#include "rura/model/GameDataModel.h"
#include "ui/core/UiBase.h"

namespace KestwoldGames::Rura {

/// The table's terms: prize, mode, number of players and match id.
class UiHud : public UiBase {
public:
    static void Describe(engine::Type<UiHud>& type);

    void Init(SocketId socketId) { mSocketId = socketId; }
    void SetValues();

private:
    engine::Ref<UiItem> _Prize;
    /// Optional: the words above the prize, which a practice game does without.
    engine::Ref<engine::SceneObject> _PrizeCaption;
    engine::Ref<UiItem> _GameMode;
    engine::Ref<UiItem> _NumOfPlayer;
    engine::Ref<UiItem> _GameId;

    SocketId mSocketId = 0;

    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
