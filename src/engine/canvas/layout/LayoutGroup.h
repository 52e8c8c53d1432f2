#pragma once

#include "engine/canvas/layout/Layout.h"

namespace engine {

/// Places its object's active children. Scene data: padding, alignment.
class LayoutGroup : public LayoutController, public LayoutSource {
public:
    static void Describe(Type<LayoutGroup>& type);

    const Padding& GetPadding() const { return mPadding; }
    void SetPadding(const Padding& padding);
    Alignment GetAlignment() const { return mAlignment; }
    void SetAlignment(Alignment alignment);

    bool PlacesChildren() const override { return true; }

protected:
    /// The children that take part.
    std::vector<Transform*> Members() const;
    /// The group's size less its padding.
    float Room(Axis axis) const;
    /// Where content of that size starts, from the left or the top edge.
    float Start(Axis axis, float contentSize) const;
    static void Place(Transform& child, Axis axis, float start, float size);

private:
    Padding mPadding;
    Alignment mAlignment = Alignment::UpperLeft;
};

/// Puts the children in one line. They keep their sizes unless the group controls them; with "expand" they
/// share the room that is left. Scene data: spacing, controlWidth, controlHeight, expandWidth, expandHeight,
/// reverse.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(Type<LinearLayout>& type);

    /// The direction of the line.
    Axis MainAxis() const { return mMainAxis; }
    float Spacing() const { return mSpacing; }
    void SetSpacing(float spacing);
    void SetControlsSize(Axis axis, bool controls);
    void SetExpands(Axis axis, bool expands);

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    explicit LinearLayout(Axis mainAxis) : mMainAxis(mainAxis) {}

private:
    bool Controls(Axis axis) const { return axis == kHorizontal ? mControlWidth : mControlHeight; }
    LayoutSize MeasureMember(const Transform& member, Axis axis) const;
    void PlaceInSlot(Transform& member, Axis axis, float start, float slot) const;
    void ArrangeAlong(Axis axis);
    void ArrangeAcross(Axis axis);

    Axis mMainAxis;
    float mSpacing = 0;
    bool mControlWidth = false;
    bool mControlHeight = false;
    bool mExpandWidth = false;
    bool mExpandHeight = false;
    bool mReverse = false;
};

/// A row, from left to right.
class HorizontalLayout : public LinearLayout {
public:
    static void Describe(Type<HorizontalLayout>& type);

    HorizontalLayout() : LinearLayout(kHorizontal) {}
};

/// A column, from top to bottom.
class VerticalLayout : public LinearLayout {
public:
    static void Describe(Type<VerticalLayout>& type);

    VerticalLayout() : LinearLayout(kVertical) {}
};

/// Gives the children equal cells, from the top left. With neither count set, as many fit a line as there is
/// room for. Scene data: cellSize, spacing, columns, rows, columnsFirst (fill downwards before moving right).
class GridLayout : public LayoutGroup {
public:
    static void Describe(Type<GridLayout>& type);

    Vec2 CellSize() const { return mCellSize; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return mSpacing; }
    void SetSpacing(Vec2 spacing);
    /// Fixes the number of columns; 0 frees it.
    void SetColumns(int columns);

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    /// Columns and rows for that many children.
    glm::ivec2 Shape(int count) const;
    float Extent(Axis axis, int cells) const;

    Vec2 mCellSize{100, 100};
    Vec2 mSpacing{0, 0};
    int mColumns = 0;
    int mRows = 0;
    bool mColumnsFirst = false;
};

}  // namespace engine
