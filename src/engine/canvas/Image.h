#pragma once

#include "engine/assets/Sprite.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/layout/Layout.h"

namespace engine {

enum class ImageType {
    Simple,
    /// The sprite's border keeps its size and the middle stretches.
    Sliced,
    /// Only a share of the sprite shows.
    Filled
};

enum class FillMethod { Horizontal, Vertical, Radial };

/// Where a fill starts: the edge of a straight one, the direction from the centre of a radial one.
enum class FillOrigin { Left, Right, Bottom, Top };

/// Shows a sprite, or without one a plain rectangle. Scene data: sprite, type, preserveAspect, fillCenter,
/// borderScale, fillMethod, fillOrigin, fillClockwise, fillAmount. A sprite with a border is sliced unless
/// the type says otherwise.
class Image : public Graphic, public LayoutSource {
public:
    static void Describe(Type<Image>& type);

    Ref<Sprite> GetSprite() const { return mSprite; }
    void SetSprite(Ref<Sprite> sprite);

    ImageType GetImageType() const { return mType; }
    void SetImageType(ImageType type);

    /// Whether a sprite that is not sliced keeps its proportions inside the rectangle.
    bool PreservesAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool preserve);

    /// From 0 to 1.
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    /// Also makes the image a filled one.
    void SetFill(FillMethod method, FillOrigin origin, bool clockwise = true);

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    LayoutSize Measure(Axis axis) override;

protected:
    void BuildMesh(Mesh& mesh) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsSliced() const;
    void BuildSliced(Mesh& mesh) const;
    void BuildRadial(Mesh& mesh, const std::array<Vertex, 4>& quad) const;
    void BuildStraight(Mesh& mesh, const std::array<Vertex, 4>& quad) const;
    std::array<Vertex, 4> WholeQuad() const;

    Ref<Sprite> mSprite;
    ImageType mType = ImageType::Sliced;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    float mBorderScale = 1;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Left;
    bool mFillClockwise = true;
    float mFillAmount = 1;
};

}  // namespace engine
