/*
 * Turns a sprite, or a plain rectangle, into triangles for the Graphic base class and reports a
 * preferred size to the layout. BuildMesh picks one of three shapes: nine slices, the whole quad,
 * or a quad cut down to the fill amount. Setters invalidate the mesh, and those that can alter
 * Measure invalidate the layout as well.
 */
#include "engine/canvas/Image.h"

#include <glm/gtc/constants.hpp>

#include "engine/canvas/render/Polygon.h"

namespace engine {

namespace {

/// From the centre towards the origin of a fill.
Vec2 DirectionOf(FillOrigin origin) {
    // In the order of FillOrigin's enumerators, which serve as the index.
    constexpr std::array<Vec2, 4> kDirections{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    return kDirections.at(static_cast<std::size_t>(origin));
}

Vec2 Turned(Vec2 direction, float radians) {
    // Turns from the x axis towards the y axis: (1, 0) by a quarter turn becomes (0, 1).
    return direction * std::cos(radians) + Vec2(-direction.y, direction.x) * std::sin(radians);
}

/// The four lines that cut the span from `from` to `to` into border, middle and border.
std::array<float, 4> Cuts(float from, float to, float lowBorder, float highBorder) {
    // The third line never falls below the second, so borders that are too wide leave an empty
    // middle instead of an inverted one: 0 to 10 with borders of 6 gives 0, 6, 6, 10.
    return {from, from + lowBorder, std::max(to - highBorder, from + lowBorder), to};
}

}  // namespace

void Image::Describe(Type<Image>& type) {
    type.Extends<Graphic>()
        .Field("sprite", &Image::mSprite)
        .Field("type", &Image::mType)
        .Field("preserveAspect", &Image::mPreserveAspect)
        .Field("fillCenter", &Image::mFillCenter)
        .Field("borderScale", &Image::mBorderScale)
        .Field("fillMethod", &Image::mFillMethod)
        .Field("fillOrigin", &Image::mFillOrigin)
        .Field("fillClockwise", &Image::mFillClockwise)
        .Field("fillAmount", &Image::mFillAmount)
        .Method("SetSprite", &Image::SetSprite)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetSprite(Ref<Sprite> sprite) {
    if (sprite.Identity() != mSprite.Identity()) {
        mSprite = std::move(sprite);
        InvalidateMesh();
        Layout::Invalidate(*GetTransform());
    }
}

void Image::SetImageType(ImageType type) {
    mType = type;
    InvalidateMesh();
    Layout::Invalidate(*GetTransform());
}

void Image::SetPreserveAspect(bool preserve) {
    mPreserveAspect = preserve;
    InvalidateMesh();
}

void Image::SetFillAmount(float amount) {
    // The stored value is clamped, so the comparison must be too; otherwise setting 2 on a full
    // image would rebuild it every time.
    if (std::exchange(mFillAmount, Clamp01(amount)) != Clamp01(amount)) {
        InvalidateMesh();
    }
}

void Image::SetFill(FillMethod method, FillOrigin origin, bool clockwise) {
    mFillMethod = method;
    mFillOrigin = origin;
    mFillClockwise = clockwise;
    SetImageType(ImageType::Filled);
}

void Image::SetNativeSize() {
    if (mSprite) {
        GetTransform()->SetSize(mSprite->Size());
    }
}

LayoutSize Image::Measure(Axis axis) {
    if (!mSprite) {
        return {};
    }
    if (!IsSliced()) {
        return {.preferred = mSprite->Size()[axis]};
    }
    const SliceBorder& border = mSprite->Border();
    // A sliced image asks only for room for its borders: left 10 and right 20 at border scale 2
    // give a preferred width of 60.
    return {.preferred = Vec2(border.left + border.right, border.top + border.bottom)[axis] * mBorderScale};
}

void Image::BuildMesh(Mesh& mesh) {
    const Rect rect = GetTransform()->LocalRect();
    // A sprite that has been unloaded shows nothing rather than a white box.
    if (rect.IsEmpty() || (mSprite.WasSet() && !mSprite)) {
        return;
    }
    if (mSprite) {
        mesh.SetTextureOf(*mSprite);
    }
    if (IsSliced()) {
        BuildSliced(mesh);
    } else if (mType != ImageType::Filled || mFillAmount >= 1) {
        mesh.AddPolygon(WholeQuad());
    } else if (mFillMethod == FillMethod::Radial) {
        BuildRadial(mesh, WholeQuad());
    } else {
        BuildStraight(mesh, WholeQuad());
    }
}

void Image::OnEnable() {
    Layout::Invalidate(*GetTransform());
}

void Image::OnDisable() {
    Layout::Invalidate(*GetTransform());
}

bool Image::IsSliced() const {
    if (mType != ImageType::Sliced || !mSprite) {
        return false;
    }
    // Sliced is the default type, so a sprite without borders ends here and is drawn as a whole
    // quad.
    const SliceBorder& border = mSprite->Border();
    return border.left + border.top + border.right + border.bottom > 0;
}

std::array<Vertex, 4> Image::WholeQuad() const {
    const Rect rect = GetTransform()->LocalRect();
    Vec2 size = rect.Size();
    if (mPreserveAspect && mSprite) {
        const Vec2 fit = size / mSprite->Size();
        // The smaller ratio fits both ways: a 50 by 50 sprite in a 200 by 100 rectangle has ratios
        // 4 and 2 and becomes 100 by 100.
        size = mSprite->Size() * std::min(fit.x, fit.y);
    }
    // The local origin lies at the pivot, so the pivot also decides where a smaller quad sits: 0
    // keeps it at the left or bottom, 0.5 in the centre.
    const Vec2 min = -size * GetTransform()->Pivot();
    return QuadCorners({min, min + size}, Color32::From(GetColor()),
                       mSprite ? Bounds{mSprite->UvMin(), mSprite->UvMax()} : Bounds{Vec2(0), Vec2(1)});
}

void Image::BuildSliced(Mesh& mesh) const {
    const Rect rect = GetTransform()->LocalRect();
    const SliceBorder& border = mSprite->Border();
    const Vec2 low(border.left, border.bottom);
    const Vec2 high(border.right, border.top);
    // Where the borders do not fit they shrink alike in both directions, which keeps round corners round.
    const Vec2 fit = rect.Size() / glm::max(low + high, 1e-6F);
    // Borders of 20 and 20 in a width of 30 give a fit of 0.75, so each becomes 15 and the middle
    // column vanishes.
    const float scale = std::min({mBorderScale, fit.x, fit.y});
    const Vec2 uvPerUnit = (mSprite->UvMax() - mSprite->UvMin()) / mSprite->Size();

    const auto x = Cuts(rect.Min().x, rect.Max().x, low.x * scale, high.x * scale);
    const auto y = Cuts(rect.Min().y, rect.Max().y, low.y * scale, high.y * scale);
    // The texture is cut at the unscaled borders, since a shrunken border still shows all of its
    // own pixels.
    const auto u = Cuts(mSprite->UvMin().x, mSprite->UvMax().x, low.x * uvPerUnit.x, high.x * uvPerUnit.x);
    const auto v = Cuts(mSprite->UvMin().y, mSprite->UvMax().y, low.y * uvPerUnit.y, high.y * uvPerUnit.y);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool isHollow = row == 1 && column == 1 && !mFillCenter;
            // Missing borders and a squeezed middle give cells without width or height, which are
            // left out.
            if (!isHollow && x[column] < x[column + 1] && y[row] < y[row + 1]) {
                mesh.AddQuad({x[column], y[row]}, {x[column + 1], y[row + 1]}, Color32::From(GetColor()),
                             {u[column], v[row]}, {u[column + 1], v[row + 1]});
            }
        }
    }
}

void Image::BuildStraight(Mesh& mesh, const std::array<Vertex, 4>& quad) const {
    // Only the side counts, not the axis: with a horizontal fill, Top acts like Right and Bottom
    // like Left.
    const bool fromFarSide = mFillOrigin == FillOrigin::Right || mFillOrigin == FillOrigin::Top;
    Vec2 normal(0);
    normal[mFillMethod == FillMethod::Horizontal ? kHorizontal : kVertical] = fromFarSide ? 1 : -1;
    // Corners 0 and 2 are opposite ones. An amount of 0.3 keeps what is below 30 percent from the
    // near side, or above 70 percent from the far side.
    const Vec2 edge = Lerp(quad[0].position, quad[2].position, fromFarSide ? 1 - mFillAmount : mFillAmount);
    Polygon filled;
    filled.Assign(quad);
    filled.Cut({normal, glm::dot(normal, edge)});
    mesh.AddPolygon(filled.Corners());
}

void Image::BuildRadial(Mesh& mesh, const std::array<Vertex, 4>& quad) const {
    const Vec2 centre = (quad[0].position + quad[2].position) / 2.0F;
    const Vec2 size = quad[2].position - quad[0].position;
    const float sense = mFillClockwise ? -1 : 1;
    const auto ahead = [&](float turns) {
        const Vec2 ray = Turned(DirectionOf(mFillOrigin), sense * turns * glm::two_pi<float>());
        // Multiplying by the size stretches the angles with the quad, so an eighth of a turn from
        // an edge's middle points at a corner even when the quad is not square. The sense also
        // flips the line, so that the kept side lies ahead in the direction of the fill.
        return HalfPlane::LeftOf(centre, centre + ray * size * sense);
    };
    // A sector is convex only up to half a turn.
    Polygon sector;
    // An amount of 0.75 adds the entire first half, then the second half cut off at three
    // quarters. At exactly 0.5 the second pass is skipped.
    for (const float from : {0.0F, 0.5F}) {
        if (mFillAmount > from) {
            sector.Assign(quad);
            sector.Cut(from == 0 ? ahead(0) : ahead(0).Opposite());
            if (mFillAmount < from + 0.5F) {
                sector.Cut(ahead(mFillAmount).Opposite());
            }
            mesh.AddPolygon(sector.Corners());
        }
    }
}

}  // namespace engine
