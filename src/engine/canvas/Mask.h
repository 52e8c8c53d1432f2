#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Graphic;

/// Shows the object's descendants, and lets them be hit, only inside its rectangle.
class RectMask : public Component {
public:
    static void Describe(Type<RectMask>& type);
};

/// Shows the object's descendants only inside the opaque shape of its graphic, with a smooth edge. The shape
/// is taken as convex: a disc, a rounded box. Scene data: showGraphic.
class Mask : public Component {
public:
    static void Describe(Type<Mask>& type);

    /// Whether the graphic that gives the shape is itself drawn.
    bool ShowsGraphic() const { return mShowGraphic; }
    void SetShowGraphic(bool show);

    /// The shape of `graphic` in local units, counter-clockwise.
    const std::vector<Vec2>& Outline(Graphic& graphic);

private:
    bool mShowGraphic = true;
    std::vector<Vec2> mOutline;
    std::uint32_t mOutlineRevision = 0;
};

}  // namespace engine
