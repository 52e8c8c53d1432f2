/*
 * Scrolls through many data rows with a few live ones. OnCreate measures the viewport and the
 * template, and Initialize sizes the content as if all rows existed. Each scroll event then runs
 * UpdateContent, which works out how many rows lie before the live ones, sizes the spacer to
 * match, adds or reorders live rows and has the subclass bind them. OnCreate must have run before
 * Initialize, which uses its measurements.
 */
#include "ui/containers/UiScrollList.h"

#include "engine/canvas/layout/LayoutGroup.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::UI {

using engine::kHorizontal;
using engine::kVertical;

void UiScrollListBase::Describe(engine::Type<UiScrollListBase>& type) {
    type.Extends<UiMenu>()
        .Field("_ScrollRect", &UiScrollListBase::_ScrollRect)
        .Method("Initialize", &UiScrollListBase::Initialize)
        .Method("ResetPosition", &UiScrollListBase::ResetPosition);
}

void UiScrollListBase::OnCreate() {
    UiMenu::OnCreate();
    _ScrollRect->ValueChanged().Add({this, &UiScrollListBase::OnScrolling});
    mAxis = _ScrollRect->Scrolls(kVertical) ? kVertical : kHorizontal;
    mScrollAreaSize = _ScrollRect->Viewport()->Size()[mAxis];
    if (const auto layout = _ScrollRect->Content()->GetComponent<engine::LinearLayout>()) {
        mLayoutSpacing = layout->Spacing();
        mPadding = layout->GetPadding();
    } else {
        QzDebug::LogError("The content of " + Owner()->Path() + " has no horizontal or vertical layout");
    }
    // The spacing must have been read by now, as it is part of the step from row to row.
    mTemplateSize = _Template->GetTransform()->Size()[mAxis] + mLayoutSpacing;
    _SpaceElement = engine::SceneObject::Make("SpaceElement", _ScrollRect->Content())
                        ->AddComponent<engine::LayoutElement>();
    _SpaceElement->SetMin(mAxis, 0);
    if (mTemplateSize > 0) {
        // A viewport of 520 and a step of 100 give 6, so a row that shows only in part is counted.
        mElementsVisibleInScrollArea = static_cast<int>(std::ceil(mScrollAreaSize / mTemplateSize));
    } else {
        QzDebug::LogError("The row template of " + Owner()->Path() + " has no size");
    }
}

void UiScrollListBase::OnDestroy() {
    if (_ScrollRect) {
        _ScrollRect->ValueChanged().Remove({this, &UiScrollListBase::OnScrolling});
    }
    if (_SpaceElement) {
        engine::Destroy(_SpaceElement->Owner());
    }
    UiMenu::OnDestroy();
}

void UiScrollListBase::Initialize(int totalDataSize) {
    // No real count equals -1, so the UpdateContent below cannot take its early return, even if
    // the list already stood at the top.
    mLastElementCulledAbove = -1;
    mTotalElementSize = std::max(totalDataSize, 0);
    mRequiredElementsInList = std::min(mElementsVisibleInScrollArea + 1, mTotalElementSize);
    AdjustContentSize(mTemplateSize * static_cast<float>(mTotalElementSize));
    ResetPosition();
    UpdateContent();
    UpdateScrolling();
}

void UiScrollListBase::ResetPosition() {
    // For a vertical scroll view 1 is the top; for a horizontal one 0 is the left end.
    _ScrollRect->SetNormalizedPosition(mAxis, mAxis == kVertical ? 1 : 0);
}

void UiScrollListBase::AdjustContentSize(float size) {
    engine::Transform& content = *_ScrollRect->Content();
    engine::Vec2 both = content.Size();
    // The last row has no gap after it, so one spacing is taken off.
    both[mAxis] = size - mLayoutSpacing + mPadding.Total(mAxis);
    content.SetSize(both);
}

void UiScrollListBase::AdjustSpaceElement(float size) {
    engine::Vec2 space(0);
    // The layout puts its own gap after the spacer. For 3 rows with a step of 100 and a gap of 10,
    // the spacer is 290 long and the first live row starts at 300. At size 0 the spacer leaves the
    // layout altogether, or its gap would push the rows down.
    space[mAxis] = size > 0 ? size - mLayoutSpacing : 0;
    _SpaceElement->SetIgnoreLayout(size <= 0);
    _SpaceElement->SetMin(mAxis, space[mAxis]);
    // For a layout that leaves its children their own sizes.
    _SpaceElement->GetTransform()->SetSizeDelta(space);
    _SpaceElement->GetTransform()->SetAsFirstSibling();
}

void UiScrollListBase::UpdateContent() {
    const engine::Vec2 position = _ScrollRect->NormalizedPosition();
    const float progress = engine::Clamp01(mAxis == kVertical ? 1 - position.y : position.x);
    const int hidden = mTotalElementSize - mElementsVisibleInScrollArea;
    // With 100 rows and 5 in view, hidden is 95: halfway gives 47, and the end gives 95, capped to
    // 94. The 6 live rows are then 94 to 99, so none points past the data. When all rows fit, the
    // result is 0.
    const int culled =
        std::clamp(static_cast<int>(progress * static_cast<float>(hidden)), 0, std::max(hidden - 1, 0));
    if (culled == mLastElementCulledAbove) {
        return;
    }
    AdjustSpaceElement(mTemplateSize * static_cast<float>(culled));
    if (mActiveElementSize() == 0 || mActiveElementSize() != mRequiredElementsInList) {
        AddElements(mRequiredElementsInList, culled);
    } else {
        // One row is moved even if the scroll skipped several. That suffices because the rows are
        // interchangeable and all of them are bound again below.
        ReorientElement(
            mLastElementCulledAbove >= culled ? ReorientMethod::BottomToTop : ReorientMethod::TopToBottom,
            culled);
    }
    // Must be set before the binding, which counts its data rows from this value.
    mLastElementCulledAbove = culled;
    UpdateActiveElementsOnUi();
}

void UiScrollListTemplate::ReorientElement(ReorientMethod method, int /*elementsCulledAbove*/) {
    if (mItems.size() <= 1) {
        return;
    }
    engine::Transform& first = *mItems.front()->GetTransform();
    engine::Transform& last = *mItems.back()->GetTransform();
    if (method == ReorientMethod::BottomToTop) {
        // Takes the first row's index rather than 0, because the spacer is the first sibling.
        // Rotating mItems alongside keeps it in the order shown: A, B, C becomes C, A, B.
        last.SetSiblingIndex(first.SiblingIndex());
        std::rotate(mItems.begin(), mItems.end() - 1, mItems.end());
    } else {
        first.SetSiblingIndex(last.SiblingIndex());
        std::rotate(mItems.begin(), mItems.begin() + 1, mItems.end());
    }
}

}  // namespace QuivaneGames::UI
