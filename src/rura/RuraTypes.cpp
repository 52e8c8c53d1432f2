/*
 * Registers the scene classes of this game in one pass: the diagnostics layer first, then the
 * flow, table and screen classes, one type at a time. It keeps no state of its own and returns
 * nothing. Scene data finds these classes by name, so the call has to come before any scene that
 * uses them is loaded.
 */
#include "rura/RuraTypes.h"

#include "diagnostics/DiagnosticsTypes.h"
#include "rura/flow/GameManager.h"
#include "rura/flow/MessageProcessor.h"
#include "rura/flow/RuraGameBindings.h"
#include "rura/flow/RuraSocketManager.h"
#include "rura/screens/MatchmakingCards.h"
#include "rura/screens/ToastMessagePopUp.h"
#include "rura/screens/UiGameStartCountDown.h"
#include "rura/screens/UiHomeBase.h"
#include "rura/screens/UiHud.h"
#include "rura/screens/UiMatchMaking.h"
#include "rura/screens/UiPlayerDetails.h"
#include "rura/screens/UiPrimaryToast.h"
#include "rura/screens/UiPrizeBreakUp.h"
#include "rura/screens/UiResult.h"
#include "rura/screens/UiResultItem.h"
#include "rura/screens/UiScoreBox.h"
#include "rura/screens/UiSettingsRura.h"
#include "rura/screens/UiSkipTurnHandler.h"
#include "rura/screens/UiTurnSkipped.h"
#include "rura/table/Board.h"
#include "rura/table/Cell.h"
#include "rura/table/ColorData.h"
#include "rura/table/Dice.h"
#include "rura/table/MoveRules.h"
#include "rura/table/Ruraman.h"
#include "rura/table/RuramanEffects.h"
#include "rura/table/UiLocalPlayer.h"
#include "rura/table/UiNumberGrid.h"

namespace KestwoldGames::Rura {

void RegisterRuraTypes() {
    // The lower layer goes first, so its types are already registered while those of this layer
    // are added.
    QuivaneGames::RegisterDiagnosticsTypes();

    // No name is passed along, only the type. Renaming a class can therefore part it from scene
    // data that still holds the old name, and a new scene class needs a line of its own here.
    engine::RegisterType<RuraGameBindings>();
    engine::RegisterType<GameManager>();
    engine::RegisterType<MessageProcessor>();
    engine::RegisterType<RuraSocketManager>();

    engine::RegisterType<Board>();
    engine::RegisterType<ColorDataSO>();
    engine::RegisterType<Cell>();
    // Not every class has a header named after it: this one, UiOpponentPlayer, UiTurnSkippedImage
    // and UiPrizeItem, for example, come in through other headers in the list above, so an include
    // that looks unrelated may still be needed.
    engine::RegisterType<NormalCell>();
    engine::RegisterType<SpecialCell>();
    engine::RegisterType<HomeCell>();
    engine::RegisterType<Dice>();
    engine::RegisterType<Ruraman>();
    engine::RegisterType<RuramanEffects>();
    engine::RegisterType<RuleValidator>();
    engine::RegisterType<RuramanCellsAvailablityForMove_Rule>();
    engine::RegisterType<RuramanOutFromBase_Rule>();
    engine::RegisterType<UiLocalPlayer>();
    engine::RegisterType<UiOpponentPlayer>();
    engine::RegisterType<UiNumberGrid>();

    engine::RegisterType<UiMatchMaking>();
    engine::RegisterType<UiMatchmakingLocalPlayerDetails>();
    engine::RegisterType<UiMatchmakingPlayerDetails>();
    engine::RegisterType<UiGameStartCountDown>();
    engine::RegisterType<UiHomeBase>();
    engine::RegisterType<UiPlayerDetails>();
    engine::RegisterType<UiSkipTurnHandler>();
    engine::RegisterType<UiHud>();
    engine::RegisterType<UiScoreBox>();
    engine::RegisterType<UiTurnSkipped>();
    engine::RegisterType<UiTurnSkippedImage>();
    engine::RegisterType<ToastMessagePopUp>();
    engine::RegisterType<UiPrimaryToast>();
    engine::RegisterType<UiResult>();
    engine::RegisterType<UiResultItem>();
    engine::RegisterType<UiPrizeBreakUp>();
    engine::RegisterType<UiPrizeItem>();
    engine::RegisterType<UiSettings>();
    engine::RegisterType<UiSettingsRura>();
}

}  // namespace KestwoldGames::Rura
