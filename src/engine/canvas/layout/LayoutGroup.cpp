/*
 * Measures and places the children of rows, columns and grids. For one axis at a time, Arrange
 * takes the Members, works out a slot or cell for each, and passes it to Place, which pins the
 * child to the group's top left corner. Measure reports what the same members need, so nested
 * groups add up from the inside out. Setters only store a value and invalidate; the children move
 * when Layout next runs the group.
 */
#include "engine/canvas/layout/LayoutGroup.h"

#include "engine/canvas/EnabledComponent.h"
#include "engine/canvas/layout/Fitters.h"
#include "engine/canvas/layout/LayoutElement.h"

namespace engine {

namespace {

int DivideUp(int count, int divisor) {
    // Rounds up for a positive divisor: 7 children at 3 a line need (7 + 2) / 3 = 3 lines.
    return (count + divisor - 1) / divisor;
}

/// The size of a child that the group does not control: the one it has, or is about to give itself.
float OwnSize(const Transform& child, Axis axis) {
    const auto* fitter = EnabledComponent<ContentFitter>(child);
    // Groups run before their children's controllers, so a fitter's new size is not in the size
    // delta yet and has to be asked for. The size delta holds when there is no fitter or it
    // returns nothing for this axis.
    return (fitter != nullptr ? fitter->FittedSize(axis) : std::nullopt).value_or(child.SizeDelta()[axis]);
}

}  // namespace

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Extends<Component>()
        .Field("padding", &LayoutGroup::mPadding)
        .Field("alignment", &LayoutGroup::mAlignment);
}

void LayoutGroup::SetPadding(const Padding& padding) {
    mPadding = padding;
    Invalidate();
}

void LayoutGroup::SetAlignment(Alignment alignment) {
    mAlignment = alignment;
    Invalidate();
}

std::vector<Transform*> LayoutGroup::Members() const {
    std::vector<Transform*> members;
    for (Transform* child : GetTransform()->Children()) {
        const auto* element = EnabledComponent<LayoutElement>(*child);
        if (child->Owner()->IsActiveSelf() && (element == nullptr || !element->IgnoresLayout())) {
            members.push_back(child);
        }
    }
    return members;
}

float LayoutGroup::Room(Axis axis) const {
    return GetTransform()->Size()[axis] - mPadding.Total(axis);
}

float LayoutGroup::Start(Axis axis, float contentSize) const {
    // With a room of 200, content of 80, 10 of padding before it and a share of 0.5, this gives 10
    // + 60 = 70. Content larger than the room makes the middle term negative, so centred content
    // runs over on both sides.
    return mPadding.Before(axis) + (Room(axis) - contentSize) * AlignmentShare(mAlignment)[axis];
}

void LayoutGroup::Place(Transform& child, Axis axis, float start, float size) {
    constexpr Vec2 kTopLeft(0, 1);
    Vec2 sizeDelta = child.SizeDelta();
    Vec2 position = child.AnchoredPosition();
    sizeDelta[axis] = size;
    // Positions count upwards from the top left anchor, hence the minus signs: start 10, size 40
    // and a pivot of 0.5 give a y of -30. The other axis keeps its values, as it is arranged in a
    // call of its own.
    position[axis] =
        axis == kHorizontal ? start + size * child.Pivot().x : -start - size * (1 - child.Pivot().y);
    child.SetAnchors(kTopLeft, kTopLeft);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(position);
}

void LinearLayout::Describe(Type<LinearLayout>& type) {
    type.Extends<LayoutGroup>()
        .Field("spacing", &LinearLayout::mSpacing)
        .Field("controlWidth", &LinearLayout::mControlWidth)
        .Field("controlHeight", &LinearLayout::mControlHeight)
        .Field("expandWidth", &LinearLayout::mExpandWidth)
        .Field("expandHeight", &LinearLayout::mExpandHeight)
        .Field("reverse", &LinearLayout::mReverse);
}

void LinearLayout::SetSpacing(float spacing) {
    mSpacing = spacing;
    Invalidate();
}

void LinearLayout::SetControlsSize(Axis axis, bool controls) {
    (axis == kHorizontal ? mControlWidth : mControlHeight) = controls;
    Invalidate();
}

void LinearLayout::SetExpands(Axis axis, bool expands) {
    (axis == kHorizontal ? mExpandWidth : mExpandHeight) = expands;
    Invalidate();
}

LayoutSize LinearLayout::Measure(Axis axis) {
    // Sizes add up along the line, while across it the largest counts: 30 and 50 make 80 along a
    // row and 50 across it.
    const auto combine = [along = axis == mMainAxis](float& total, float value) {
        total = along ? total + value : std::max(total, value);
    };
    const std::vector<Transform*> members = Members();
    LayoutSize total{0, 0, 0};
    for (const Transform* member : members) {
        const LayoutSize size = MeasureMember(*member, axis);
        combine(total.min, size.min);
        combine(total.preferred, size.preferred);
        combine(total.flexible, size.flexible);
    }
    // Three members have two gaps. For an empty group `size() - 1` would wrap round to a huge
    // number.
    const bool hasGaps = axis == mMainAxis && !members.empty();
    const float fixed =
        GetPadding().Total(axis) + (hasGaps ? mSpacing * static_cast<float>(members.size() - 1) : 0);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LinearLayout::Arrange(Axis axis) {
    if (axis == mMainAxis) {
        ArrangeAlong(axis);
    } else {
        ArrangeAcross(axis);
    }
}

LayoutSize LinearLayout::MeasureMember(const Transform& member, Axis axis) const {
    LayoutSize size;
    if (Controls(axis)) {
        size = Layout::Measure(member, axis);
    } else {
        const float own = OwnSize(member, axis);
        // Equal minimum and preferred sizes keep the slot from shrinking below the child.
        size = {own, own, 0};
    }
    if (axis == kHorizontal ? mExpandWidth : mExpandHeight) {
        // Expanding widens the slot even of a child the group does not control; PlaceInSlot then
        // aligns the child inside it.
        size.flexible = std::max(size.flexible, 1.0F);
    }
    return size;
}

void LinearLayout::PlaceInSlot(Transform& member, Axis axis, float start, float slot) const {
    const float size = Controls(axis) ? slot : OwnSize(member, axis);
    Place(member, axis, start + (slot - size) * AlignmentShare(GetAlignment())[axis], size);
}

void LinearLayout::ArrangeAlong(Axis axis) {
    // The totals include padding and gaps, so they are compared with the full size and not with
    // Room. With a minimum of 100, a preferred size of 200 and 150 available, growth is 0.5, and a
    // member asking for 40 to 80 gets 60.
    const LayoutSize total = Measure(axis);
    const float available = GetTransform()->Size()[axis];
    const float growth = InverseLerp(total.min, total.preferred, available);
    const float spare = std::max(available - total.preferred, 0.0F);
    // Any flexible weight makes the line fill the group, which leaves nothing for the alignment to
    // shift.
    const float used =
        total.flexible > 0 ? std::max(available, total.min) : Lerp(total.min, total.preferred, growth);

    // What does not fit runs over at the far end, whatever the alignment.
    float start = Start(axis, std::min(used, available) - GetPadding().Total(axis));
    std::vector<Transform*> members = Members();
    if (mReverse) {
        std::reverse(members.begin(), members.end());
    }
    for (Transform* member : members) {
        const LayoutSize size = MeasureMember(*member, axis);
        // Spare room is split by weight: 90 over weights 1 and 2 gives 30 and 60. Without weights
        // it stays outside the line.
        const float share = total.flexible > 0 ? size.flexible / total.flexible : 0;
        const float slot = Lerp(size.min, size.preferred, growth) + spare * share;
        PlaceInSlot(*member, axis, start, slot);
        start += slot + mSpacing;
    }
}

void LinearLayout::ArrangeAcross(Axis axis) {
    for (Transform* member : Members()) {
        const LayoutSize size = MeasureMember(*member, axis);
        // Each member has the whole room to itself here. The minimum wins over the room: with a
        // room of 100, a minimum of 120 and a preferred size of 150, the slot is 120.
        const float slot =
            std::max(size.min, size.flexible > 0 ? Room(axis) : std::min(Room(axis), size.preferred));
        PlaceInSlot(*member, axis, Start(axis, slot), slot);
    }
}

void HorizontalLayout::Describe(Type<HorizontalLayout>& type) {
    type.Extends<LinearLayout>();
}

void VerticalLayout::Describe(Type<VerticalLayout>& type) {
    type.Extends<LinearLayout>();
}

void GridLayout::Describe(Type<GridLayout>& type) {
    type.Extends<LayoutGroup>()
        .Field("cellSize", &GridLayout::mCellSize)
        .Field("spacing", &GridLayout::mSpacing)
        .Field("columns", &GridLayout::mColumns)
        .Field("rows", &GridLayout::mRows)
        .Field("columnsFirst", &GridLayout::mColumnsFirst);
}

void GridLayout::SetCellSize(Vec2 size) {
    mCellSize = size;
    Invalidate();
}

void GridLayout::SetSpacing(Vec2 spacing) {
    mSpacing = spacing;
    Invalidate();
}

void GridLayout::SetColumns(int columns) {
    mColumns = columns;
    Invalidate();
}

LayoutSize GridLayout::Measure(Axis axis) {
    // With neither count set, Shape reads the group's current room, so when filling by rows the
    // height is right only once the width is settled.
    const float size =
        GetPadding().Total(axis) + Extent(axis, Shape(static_cast<int>(Members().size()))[axis]);
    return {size, size, -1};
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<Transform*> members = Members();
    const int count = static_cast<int>(members.size());
    const glm::ivec2 shape = Shape(count);
    const float start = Start(axis, Extent(axis, shape[axis]));
    const Axis along = mColumnsFirst ? kVertical : kHorizontal;
    for (int index = 0; index < count; ++index) {
        // With 3 columns filled by rows, child 7 lands in column 7 % 3 = 1 and row 7 / 3 = 2.
        const int cell = axis == along ? index % shape[along] : index / shape[along];
        Place(*members[index], axis, start + static_cast<float>(cell) * (mCellSize[axis] + mSpacing[axis]),
              mCellSize[axis]);
    }
}

glm::ivec2 GridLayout::Shape(int count) const {
    // An empty group would give the clamp below a lower bound of 1 and an upper bound of 0, which
    // `std::clamp` does not allow.
    if (count == 0) {
        return {0, 0};
    }
    const glm::ivec2 fixed(mColumns, mRows);
    const Axis along = mColumnsFirst ? kVertical : kHorizontal;
    const Axis across = mColumnsFirst ? kHorizontal : kVertical;
    // The count along the line wins when both are set. With only the other one set, it is derived:
    // 10 children in 4 rows make 3 a line.
    int perLine = fixed[along];
    if (perLine <= 0 && fixed[across] > 0) {
        perLine = DivideUp(count, fixed[across]);
    } else if (perLine <= 0) {
        constexpr float kRounding = 0.001F;
        const float step = std::max(mCellSize[along] + mSpacing[along], 1.0F);
        // The last cell needs no gap after it, so one spacing is added to the room: (320 + 10) /
        // 110 = 3. The small addition keeps a quotient like 2.9999 from being cut to 2.
        perLine = static_cast<int>((Room(along) + mSpacing[along]) / step + kRounding);
    }
    glm::ivec2 shape;
    // At least one cell even when the room is too narrow, and no more than there are children, so
    // that alignment counts only cells in use.
    shape[along] = std::clamp(perLine, 1, count);
    shape[across] = DivideUp(count, shape[along]);
    return shape;
}

float GridLayout::Extent(Axis axis, int cells) const {
    // Three cells of 100 with a spacing of 10 take 330 - 10 = 320. No cells take 0, not a negative
    // gap.
    return cells > 0 ? static_cast<float>(cells) * (mCellSize[axis] + mSpacing[axis]) - mSpacing[axis] : 0;
}

}  // namespace engine
