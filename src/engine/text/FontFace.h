#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

/// Which picture of a glyph to draw. Lengths are in quarters of a screen pixel.
struct GlyphShape {
    static constexpr int kStepsPerPixel = 4;

    std::uint32_t glyph = 0;
    int size = 0;
    int outline = 0;  ///< how far the picture grows beyond the glyph on every side
    int shift = 0;    ///< to the right, so that spacing stays even although pictures sit on whole pixels
    bool italic = false;

    auto operator<=>(const GlyphShape&) const = default;
};

/// The coverage of a glyph, top row first. `left` and `top` lead from the pen to its top left corner.
struct GlyphPicture {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// A glyph as shaping placed it, in ems.
struct FaceGlyph {
    std::uint32_t glyph = 0;
    int character = 0;  ///< the first character of the cluster it belongs to
    float advance = 0;
    float x = 0;
    float y = 0;
};

/// One font file: shapes characters into glyphs and draws them.
class FontFace {
public:
    /// The file has to outlive the face, which reads it only when first asked, so that the fonts of scripts
    /// that no text uses cost no memory. When it is not a scalable font, that is logged once, naming `name`,
    /// and the face has no glyphs.
    FontFace(const std::string& name, std::span<const std::uint8_t> file);
    /// Keeps the file, and reads it at once: throws, naming `name`, when it is not a scalable font.
    FontFace(const std::string& name, std::vector<std::uint8_t>&& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Never used for another face, also after this one is gone.
    int Id() const { return mId; }
    bool Has(char32_t character) const;
    /// Shapes `text[begin, end)`, which is all of one script; the rest of the text is its context.
    std::vector<FaceGlyph> Shape(std::u32string_view text, int begin, int end) const;
    GlyphPicture Draw(const GlyphShape& shape) const;

private:
    /// Reads the file the first time; false when it is no font.
    bool Open() const;
    bool Read() const;

    std::string mName;
    std::vector<std::uint8_t> mFile;
    std::span<const std::uint8_t> mSource;
    mutable std::once_flag mOpened;
    mutable FT_FaceRec_* mOutlines = nullptr;
    mutable hb_font_t* mShaper = nullptr;
    int mId = 0;
};

/// The faces that a text may take its glyphs from, in order of preference.
struct FontFaces {
    std::vector<std::shared_ptr<const FontFace>> regular;
    std::vector<std::shared_ptr<const FontFace>> bold;
};

/// The faces linked into the engine: Latin with the rupee sign, Devanagari, Kannada and Telugu.
const FontFaces& BuiltinFontFaces();

}  // namespace engine
