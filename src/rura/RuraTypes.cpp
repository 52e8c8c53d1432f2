#include "rura/RuraTypes.h"

#include "diagnostics/DiagnosticsTypes.h"
#include "rura/flow/GameManager.h"
#include "rura/flow/MessageProcessor.h"
#include "rura/flow/RuraGameBindings.h"
#include "rura/flow/RuraSocketManager.h"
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
    QuivaneGames::RegisterDiagnosticsTypes();

    engine::RegisterType<RuraGameBindings>();
    engine::RegisterType<GameManager>();
    engine::RegisterType<MessageProcessor>();
    engine::RegisterType<RuraSocketManager>();

    engine::RegisterType<Board>();
    engine::RegisterType<ColorDataSO>();
    engine::RegisterType<Cell>();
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
}

}  // namespace KestwoldGames::Rura
