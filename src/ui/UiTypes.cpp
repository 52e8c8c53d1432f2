#include "ui/UiTypes.h"

#include "content/ContentTypes.h"
#include "ui/anim/UiAnim.h"
#include "ui/core/GuiManager.h"
#include "ui/core/UiMenu.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiInputBlocker.h"
#include "ui/overlays/UiLoadingCursor.h"
#include "ui/overlays/UiLoadingScreen.h"
#include "ui/overlays/UiToast.h"
#include "ui/tutorials/TutorialManager.h"

namespace QuivaneGames {

void RegisterUiTypes() {
    RegisterContentTypes();
    engine::RegisterType<GuiManager>();
    engine::RegisterType<TutorialData>();
    engine::RegisterType<TutorialManager>();
    engine::RegisterType<UiAnim>();
    engine::RegisterType<UiBase>();
    engine::RegisterType<UiContainer>();
    engine::RegisterType<UiDialogBox>();
    engine::RegisterType<UiInputBlocker>();
    engine::RegisterType<UiItem>();
    engine::RegisterType<UiLoadingCursor>();
    engine::RegisterType<UiLoadingScreen>();
    engine::RegisterType<UiMenu>();
    engine::RegisterType<UiToast>();
}

}  // namespace QuivaneGames
