#pragma once

#include "engine/canvas/layout/LayoutGroup.h"
#include "ui/core/UiMenu.h"

namespace QuivaneGames::UI {

/// The dot of one page. A UiAnim on or below it has the entries "Show" and "Hide".
class UiPageMarker : public UiItem {
protected:
    void OnCreate() override;
};

/// A grid of widgets that is shown a page at a time. The grid carries a GridLayout that fills columns first,
/// and a UiAnim with the entry "Slide"; its parent is the window it shows through.
class UiPagedMenu : public UiMenu {
public:
    static void Describe(engine::Type<UiPagedMenu>& type);

    /// Counts the pages and makes their markers; call it once the grid is filled.
    virtual void Init();
    /// The same for a menu that has been in use.
    void ReInit();
    void RefreshPageView() { ReInit(); }

    /// False for the page that already shows, and for one that does not exist.
    bool GoToPage(int page, bool snap);
    void OnClickPageChange(const engine::Ref<UiItem>& item);

    /// -1 before Init.
    int pCurrentPage() const { return mCurrentPage; }
    int TotalPages() const { return mTotalPages; }
    float Height() const { return _Grid->Parent()->Size().y; }

    engine::Ref<UiItem> _LeftBtn;
    engine::Ref<UiItem> _RightBtn;
    engine::Ref<UiPageMarker> _PageMarkerTemplate;
    engine::Ref<engine::GridLayout> _PageMarkerGrid;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void CountPages();
    void CreatePageMarkers();
    void PlayOnMarker(const std::string& animName);
    void OnPageChange();

    /// Columns per page.
    int mVisibleItemCount = -1;
    int mTotalPages = 0;
    int mCurrentPage = -1;
    engine::Ref<engine::GridLayout> mGridLayout;
    engine::Ref<UiAnim> mAnim;
    std::vector<engine::Ref<UiPageMarker>> mPageMarkers;
};

}  // namespace QuivaneGames::UI
