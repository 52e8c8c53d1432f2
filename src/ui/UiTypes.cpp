#include "ui/UiTypes.h"

#include "content/ContentTypes.h"
#include "ui/anim/SetAnimatorParams.h"
#include "ui/anim/UiAnim.h"
#include "ui/anim/UiAnimSequencer.h"
#include "ui/anim/UiSpriteAnim.h"
#include "ui/core/GuiManager.h"
#include "ui/core/UiMenu.h"
#include "ui/localization/FontManager.h"
#include "ui/localization/Localization.h"
#include "ui/localization/UILocalize.h"
#include "ui/localization/UiSkin.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiInputBlocker.h"
#include "ui/overlays/UiLoadingCursor.h"
#include "ui/overlays/UiLoadingScreen.h"
#include "ui/overlays/UiToast.h"
#include "ui/tutorials/TutorialManager.h"
#include "ui/widgets/UiAssetBundleDownloader.h"
#include "ui/widgets/UiCounter.h"
#include "ui/widgets/UiDropDown.h"
#include "ui/widgets/UiInputItem.h"
#include "ui/widgets/UiProgressBar.h"
#include "ui/widgets/UiSliderItem.h"
#include "ui/widgets/UiTimer.h"
#include "ui/widgets/UiToggleItem.h"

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

    engine::RegisterType<FontManager>();
    engine::RegisterType<Localization>();
    engine::RegisterType<UILocalize>();
    engine::RegisterType<UILocalizeRLB>();
    engine::RegisterType<UiSkinData>();
    engine::RegisterType<UiSkinHandler>();

    engine::RegisterType<SetAnimatorBoolValue>();
    engine::RegisterType<SetAnimatorTrigger>();
    engine::RegisterType<UiAnimLoopDelay>();
    engine::RegisterType<UiAnimSequencer>();
    engine::RegisterType<UiSpriteAnim>();
    engine::RegisterType<UiSpriteSwitcher>();

    engine::RegisterType<UiAssetBundleDownloader>();
    engine::RegisterType<UiDecimalCounter>();
    engine::RegisterType<UiDropDown>();
    engine::RegisterType<UiDropDownMenu>();
    engine::RegisterType<UiFloatCounter>();
    engine::RegisterType<UiInputItem>();
    engine::RegisterType<UiIntCounter>();
    engine::RegisterType<UiProgressBar>();
    engine::RegisterType<UiProgressBarBase>();
    engine::RegisterType<UiSliderItem>();
    engine::RegisterType<UiTimer>();
    engine::RegisterType<UiToggleEventInvoker>();
    engine::RegisterType<UiToggleItem>();
}

}  // namespace QuivaneGames
