/*
 * Turns the shown picture by quarter turns and passes its address on for saving; the picture is
 * fitted to its parent once, at the start.
 */
#include "ui/viewers/UiZoomAndPan.h"

#include "content/images/ImageExtensions.h"

namespace QuivaneGames::UI {

void UiZoomAndPan::Describe(engine::Type<UiZoomAndPan>& type) {
    type.Extends<UiBase>()
        .Field("_Image", &UiZoomAndPan::_Image)
        .Field("_Url", &UiZoomAndPan::_Url)
        .Method("OnClickRotate", &UiZoomAndPan::OnClickRotate)
        .Method("OnClickDownload", &UiZoomAndPan::OnClickDownload);
}

void UiZoomAndPan::OnClickRotate() {
    // The total angle is kept and set outright, not added to the transform, and it is not wrapped:
    // four clicks give 360, a fifth 450.
    mCurrentRotation += 90;
    _Image->GetTransform()->SetLocalRotation({0, 0, mCurrentRotation});
}

void UiZoomAndPan::OnClickDownload() {
    if (!_Url.empty() && mSigSaveFileToGallery) {
        mSigSaveFileToGallery->Dispatch(_Url, true);
    }
}

void UiZoomAndPan::OnStart() {
    UiBase::OnStart();
    RawImageExtensions::SizeToParent(_Image->_RawImage);
}

}  // namespace QuivaneGames::UI
