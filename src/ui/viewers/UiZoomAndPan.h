#pragma once

#include "ui/core/UiBase.h"
#include "ui/core/UiItem.h"
#include "ui/viewers/ViewerSignals.h"

namespace QuivaneGames::UI {

/// Shows one picture, fitted to the screen, to be zoomed, moved and turned.
class UiZoomAndPan : public UiBase {
public:
    static void Describe(engine::Type<UiZoomAndPan>& type);

    /// A quarter turn anticlockwise.
    void OnClickRotate();
    /// Dispatches SigSaveFileToGallery, if it is bound and the picture has an address.
    void OnClickDownload();

    engine::Ref<UiItem> _Image;
    std::string _Url;

protected:
    void OnStart() override;

private:
    float mCurrentRotation = 0;
    InjectSignal<SigSaveFileToGallery> mSigSaveFileToGallery{this};
};

}  // namespace QuivaneGames::UI
