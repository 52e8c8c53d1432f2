#pragma once

#include "engine/canvas/layout/LayoutElement.h"
#include "engine/controls/ScrollView.h"
#include "ui/core/UiMenu.h"

namespace QuivaneGames::UI {

/// A list of any length that keeps alive only the rows in view and one more. A spacer stands in for those
/// that have been scrolled past. The scroll view's content needs a horizontal or vertical layout, and no
/// fitter.
class UiScrollListBase : public UiMenu {
public:
    enum class ReorientMethod { TopToBottom, BottomToTop };

    static void Describe(engine::Type<UiScrollListBase>& type);

    /// Starts afresh, at the first of that many rows.
    virtual void Initialize(int totalDataSize);
    virtual void ResetPosition();
    void OnScrolling(engine::Vec2 /*delta*/) { UpdateContent(); }

    engine::Ref<engine::ScrollView> _ScrollRect;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual int NoOfActiveElements() const = 0;
    /// Brings the live rows to the required number.
    virtual void AddElements(int requiredElementsInList, int elementsCulledAbove) = 0;
    /// Moves one live row from one end to the other.
    virtual void ReorientElement(ReorientMethod method, int elementsCulledAbove) = 0;
    /// Binds the live rows to the data rows from `mLastElementCulledAbove` on.
    virtual void UpdateActiveElementsOnUi() {}
    virtual void AdjustContentSize(float size);
    virtual void AdjustSpaceElement(float size);

    int mActiveElementSize() const { return NoOfActiveElements(); }

    engine::Ref<engine::LayoutElement> _SpaceElement;
    /// The rows before the first live one; -1 before the first update.
    int mLastElementCulledAbove = -1;
    int mTotalElementSize = 0;

private:
    void UpdateContent();

    /// Noted at wake, because the menu switches scrolling off while all rows fit.
    engine::Axis mAxis = engine::kVertical;
    engine::Padding mPadding;
    float mLayoutSpacing = 0;
    /// A row and the gap after it.
    float mTemplateSize = 0;
    float mScrollAreaSize = 0;
    int mElementsVisibleInScrollArea = 0;
    int mRequiredElementsInList = 0;
};

/// A recycled list of widgets. A subclass fills `mItems` in AddElements and binds them in
/// UpdateActiveElementsOnUi.
class UiScrollListTemplate : public UiScrollListBase {
protected:
    int NoOfActiveElements() const override { return static_cast<int>(mItems.size()); }
    void AddElements(int /*requiredElementsInList*/, int /*elementsCulledAbove*/) override {}
    void ReorientElement(ReorientMethod method, int elementsCulledAbove) override;

    std::any mData;
    /// The live rows, in the order shown.
    std::vector<engine::Ref<UiItem>> mItems;
};

}  // namespace QuivaneGames::UI
