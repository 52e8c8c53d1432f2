#pragma once

#include <map>
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/text/FontFace.h"

namespace engine {

/// Where a glyph's picture is in the atlas, and where it goes.
struct AtlasGlyph {
    bool IsBlank() const { return size.x == 0; }

    Vec2 offset{0};  ///< pixels from the pen to the bottom left corner
    Vec2 size{0};
    Vec2 uvMin{0};
    Vec2 uvMax{0};
};

/// The one texture that all texts draw from. When it is full it is replaced by an empty one, and the texts
/// shown draw their glyphs again; the old one lasts to the end of the frame, for what has been drawn with it.
/// Glyphs pile up that no text shows any more, such as sizes that a text took once, so the new one is of the
/// same size unless the last one filled soon after it started: then it is larger, up to a limit.
///
/// The atlas keeps one byte a pixel, each glyph's coverage; the texture makes white pixels of that alpha
/// only for the parts that the renderer asks for, so that no RGBA copy of it is kept beside the renderer's,
/// and says that it is coverage, so that the renderer too may keep a byte a pixel.
class GlyphAtlas {
public:
    /// All the texts of a match at 540 x 960 fill 70% of its height; a larger screen or more letters grow it.
    static constexpr int kFirstWidth = 512;
    static constexpr int kFirstHeight = 512;
    static constexpr int kLargestSide = 2048;
    /// Larger letters are magnified, so that a few cannot fill the atlas.
    static constexpr float kLargestGlyphPixels = 360;
    /// An atlas that fills sooner after it started than this is too small for the glyphs in use.
    static constexpr double kSecondsToOutgrow = 10;

    static GlyphAtlas& Shared();

    /// Draws the glyph if it is new. That may replace the texture, which ends all earlier answers.
    AtlasGlyph Find(const FontFace& face, const GlyphShape& shape);

    const Ref<Texture>& CurrentTexture();
    /// The texture coordinates of an opaque spot, for lines.
    Vec2 SolidUv() const;
    std::size_t GlyphCount() const { return mGlyphs.size(); }

private:
    /// A row of pictures of about one height.
    struct Shelf {
        int bottom = 0;
        int height = 0;
        int used = 0;
    };

    /// The pixels of one texture, bottom row first.
    struct Coverage {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> alpha;

        Bitmap Region(PixelRect region) const;
    };

    void StartTexture();
    void Write(const PixelRect& region, const std::vector<std::uint8_t>& alpha);
    std::optional<PixelRect> Reserve(int width, int height);
    AtlasGlyph Store(const GlyphPicture& picture);

    Ref<Texture> mTexture;
    /// Shared with the texture, which may outlive this one's turn by a frame.
    std::shared_ptr<Coverage> mCoverage;
    int mWidth = kFirstWidth;
    int mHeight = kFirstHeight;
    double mStartedAt = 0;
    std::vector<Shelf> mShelves;
    std::map<std::pair<int, GlyphShape>, AtlasGlyph> mGlyphs;
};

}  // namespace engine
