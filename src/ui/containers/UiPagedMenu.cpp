/*
 * Shows a grid one page at a time by shifting it sideways within its parent. Init counts the pages
 * from the layout and the children, builds one marker per page and then goes to page 0; the order
 * matters, since markers and page checks rest on the count. The arrow buttons also lead to
 * GoToPage, which moves the grid, switches the markers and lets OnPageChange refresh the arrows.
 * The count is taken only in Init, so a change of children needs ReInit.
 */
#include "ui/containers/UiPagedMenu.h"

#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/scene/TransformExtensions.h"
#include "ui/anim/UiAnim.h"

namespace QuivaneGames::UI {

using engine::Vec2;
using engine::Vec3;

void UiPageMarker::OnCreate() {
    UiItem::OnCreate();
    _UiAnim = GetComponentInChildren<UiAnim>();
}

void UiPagedMenu::Describe(engine::Type<UiPagedMenu>& type) {
    type.Extends<UiMenu>()
        .Field("_LeftBtn", &UiPagedMenu::_LeftBtn)
        .Field("_RightBtn", &UiPagedMenu::_RightBtn)
        .Field("_PageMarkerTemplate", &UiPagedMenu::_PageMarkerTemplate)
        .Field("_PageMarkerGrid", &UiPagedMenu::_PageMarkerGrid)
        .Method("Init", &UiPagedMenu::Init)
        .Method("ReInit", &UiPagedMenu::ReInit)
        .Method("RefreshPageView", &UiPagedMenu::RefreshPageView);
}

void UiPagedMenu::OnCreate() {
    UiMenu::OnCreate();
    mGridLayout = _Grid->GetComponent<engine::GridLayout>();
    mAnim = _Grid->GetComponent<UiAnim>();
}

void UiPagedMenu::OnStart() {
    UiMenu::OnStart();
    _LeftBtn->_OnClick.Add({this, &UiPagedMenu::OnClickPageChange});
    _RightBtn->_OnClick.Add({this, &UiPagedMenu::OnClickPageChange});
}

void UiPagedMenu::Init() {
    // Covers a call of Init that comes before OnCreate has fetched the layout, which CountPages
    // needs.
    if (!mGridLayout) {
        mGridLayout = _Grid->GetComponent<engine::GridLayout>();
    }
    CountPages();
    CreatePageMarkers();
    // GoToPage declines when there are no pages or page 0 is already current, so the arrows are
    // refreshed here instead.
    if (!GoToPage(0, true)) {
        OnPageChange();
    }
}

void UiPagedMenu::ReInit() {
    // If page 0 were still current, GoToPage would return early and the newly made marker would
    // not get its "Show".
    mCurrentPage = -1;
    Init();
}

bool UiPagedMenu::GoToPage(int page, bool snap) {
    if (page < 0 || page >= mTotalPages) {
        QzDebug::LogError(Concat("Invalid Page index : ", page));
        return false;
    }
    if (page == mCurrentPage) {
        return false;
    }
    PlayOnMarker("Hide");
    mCurrentPage = page;
    PlayOnMarker("Show");

    Vec3 target = _Grid->LocalPosition();
    // With cells 240 wide, a gap of 10 and 4 columns per page, page 2 puts the grid at x = 250 *
    // -8 = -2000.
    target.x = (mGridLayout->CellSize().x + mGridLayout->Spacing().x) *
               static_cast<float>(-page * mVisibleItemCount);
    if (mAnim && !snap) {
        mAnim->SetPositionKeys("Slide", {Vec3(0), target}, false, true);
    } else {
        if (mAnim) {
            mAnim->Stop();
        }
        _Grid->SetLocalPosition(target);
    }
    OnPageChange();
    return true;
}

void UiPagedMenu::OnClickPageChange(const engine::Ref<UiItem>& item) {
    if (mTotalPages > 0) {
        // At either end the clamp yields the current page, which GoToPage declines without
        // logging. The check above keeps the upper bound from dropping below 0.
        GoToPage(std::clamp(mCurrentPage + (item == _RightBtn ? 1 : -1), 0, mTotalPages - 1), false);
    }
}

void UiPagedMenu::CountPages() {
    const engine::Padding& padding = mGridLayout->GetPadding();
    const Vec2 step = mGridLayout->CellSize() + mGridLayout->Spacing() + Vec2(padding.left, padding.top);
    const Vec2 fitting = glm::floor(_Grid->Parent()->Size() / step);
    if (step.x <= 0 || step.y <= 0 || fitting.y < 1) {
        QzDebug::LogError("No row fits a page of " + Owner()->Path());
        mTotalPages = 0;
        return;
    }
    // A window 990 wide with a step of 250 gives floor(3.96) = 3, so 4 columns: the last one needs
    // no gap after it. With 3 rows, 20 children fill ceil(6.67) = 7 columns, which makes ceil(7 /
    // 4) = 2 pages.
    mVisibleItemCount = static_cast<int>(fitting.x) + 1;
    const float columns =
        std::ceil(static_cast<float>(TransformExtensions::GetChildCount(_Grid, false)) / fitting.y);
    mTotalPages = static_cast<int>(std::ceil(columns / (fitting.x + 1)));
}

void UiPagedMenu::CreatePageMarkers() {
    const engine::Ref<engine::SceneObject> original = _PageMarkerTemplate->Owner();
    for (const auto& child : _PageMarkerGrid->GetTransform()->ChildList()) {
        if (child->Owner() != original) {
            engine::DestroyNow(child->Owner());
        }
    }
    mPageMarkers.clear();
    original->SetActive(true);
    for (int page = 0; mTotalPages >= 2 && page < mTotalPages; ++page) {
        mPageMarkers.push_back(Utilities::Instantiate<UiPageMarker>(original, Concat("PageMarker-", page),
                                                                    _PageMarkerGrid->GetTransform()));
    }
    original->SetActive(false);
}

void UiPagedMenu::PlayOnMarker(const std::string& animName) {
    // The index is -1 before the first page is shown, and a menu of one page has no markers; both
    // cases do nothing.
    if (mCurrentPage >= 0 && mCurrentPage < std::ssize(mPageMarkers) && mPageMarkers[mCurrentPage]) {
        mPageMarkers[mCurrentPage]->PlayAnim(animName);
    }
}

void UiPagedMenu::OnPageChange() {
    _LeftBtn->SetVisibility(mTotalPages >= 2);
    _RightBtn->SetVisibility(mTotalPages >= 2);
    _LeftBtn->SetInteractive(mCurrentPage > 0);
    _RightBtn->SetInteractive(mCurrentPage < mTotalPages - 1);
}

}  // namespace QuivaneGames::UI
