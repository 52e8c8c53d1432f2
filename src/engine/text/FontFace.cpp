/*
 * Turns the bytes of a font file into shaped glyphs and grey pictures, with HarfBuzz for the
 * shaping and FreeType for the outlines. Both libraries read the same bytes in place, which
 * therefore have to stay put as long as the face. Has(), Shape() and Draw() go through Open(),
 * which runs Read() at most once and remembers the outcome in mShaper; the constructor that owns
 * its file runs Read() itself.
 */
#include "engine/text/FontFace.h"

#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <hb.h>

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr int kUnitsPerStep = 64 / GlyphShape::kStepsPerPixel;
// In 16.16 fixed point 0x3800 is 0.21875, so a point 100 units above the baseline moves about 22
// to the right and one on the baseline stays.
constexpr FT_Matrix kItalicShear{0x10000, 0x3800, 0, 0x10000};

/// Lives as long as the process, so that faces may be destroyed in any order.
FT_Library Library() {
    static const FT_Library library = [] {
        FT_Library created = nullptr;
        FT_Init_FreeType(&created);
        return created;
    }();
    return library;
}

// Replaces the glyph by its outer border, pushed out by a round pen. Eight steps make a radius of
// 8 * 16 = 128 units, two pixels. If no stroker can be made, the glyph stays as it was.
void Grow(FT_Glyph& glyph, int steps) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(Library(), &stroker) != 0) {
        return;
    }
    FT_Stroker_Set(stroker, FT_Fixed{steps} * kUnitsPerStep, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/0, /*destroy=*/1);
    FT_Stroker_Done(stroker);
}

GlyphPicture Copy(const FT_BitmapGlyphRec& drawn) {
    const FT_Bitmap& bitmap = drawn.bitmap;
    GlyphPicture picture{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), drawn.left,
                         drawn.top};
    picture.coverage.reserve(std::size_t{bitmap.width} * bitmap.rows);
    for (std::ptrdiff_t row = 0; row < picture.height; ++row) {
        // FreeType's rows may be padded, so they are found by pitch, while the copy packs them at
        // exactly the width.
        const std::uint8_t* first = bitmap.buffer + row * bitmap.pitch;
        picture.coverage.insert(picture.coverage.end(), first, first + picture.width);
    }
    return picture;
}

}  // namespace

FontFace::FontFace(const std::string& name, std::span<const std::uint8_t> file) : mName(name), mSource(file) {
    static int lastId = 0;
    mId = ++lastId;
}

FontFace::FontFace(const std::string& name, std::vector<std::uint8_t>&& file)
    : FontFace(name, std::span<const std::uint8_t>()) {
    // The bytes move first, and the span is then taken from their final place. The delegated
    // constructor has already finished, so the destructor runs even if the body throws.
    mFile = std::move(file);
    mSource = mFile;
    std::call_once(mOpened, [this] {
        if (!Read()) {
            throw std::runtime_error(mName + ": not a scalable font file");
        }
    });
}

FontFace::~FontFace() {
    // Both pointers are null when the file was not read or was refused, and both calls accept
    // that.
    hb_font_destroy(mShaper);
    FT_Done_Face(mOutlines);
}

bool FontFace::Read() const {
    const bool opened = FT_New_Memory_Face(Library(), mSource.data(), static_cast<FT_Long>(mSource.size()), 0,
                                           &mOutlines) == 0;
    if (!opened || !FT_IS_SCALABLE(mOutlines)) {
        // Leaves null behind, so that the destructor does not release the face a second time.
        FT_Done_Face(std::exchange(mOutlines, nullptr));
        return false;
    }
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(mSource.data()), mSource.size(),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    mShaper = hb_font_create(face);
    // The font keeps its own reference to the face, and the face to the blob, so the local ones
    // can go.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return true;
}

bool FontFace::Open() const {
    // Told once: the face is asked again for every glyph of every text.
    std::call_once(mOpened, [this] {
        if (!Read()) {
            Log::Error(mName + ": not a scalable font file; nothing is drawn with it");
        }
    });
    // Read() sets mShaper last and only on success, so it also answers for the later calls that
    // skip the reading.
    return mShaper != nullptr;
}

bool FontFace::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return Open() && hb_font_get_nominal_glyph(mShaper, character, &glyph) != 0;
}

std::vector<FaceGlyph> FontFace::Shape(std::u32string_view text, int begin, int end) const {
    if (!Open()) {
        return {};
    }
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    // The whole text is passed with a range, so clusters come back as indices into the whole text,
    // not into the run.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), begin, end - begin);
    // Set before the guess, which fills in only what is still unset: script and language.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(mShaper, buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    // A new HarfBuzz font is scaled to its units per em, so with 1000 of them an advance of 600
    // becomes 0.6.
    const auto em = static_cast<float>(hb_face_get_upem(hb_font_get_face(mShaper)));
    const auto toEms = [em](hb_position_t units) { return static_cast<float>(units) / em; };
    std::vector<FaceGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster),
                          toEms(positions[i].x_advance), toEms(positions[i].x_offset),
                          toEms(positions[i].y_offset)});
    }
    return glyphs;
}

GlyphPicture FontFace::Draw(const GlyphShape& shape) const {
    if (!Open()) {
        return {};
    }
    // A size of 100 steps is 1600 units, or 25 pixels; the zero width means the same as the
    // height.
    FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_NOMINAL, 0, FT_Long{shape.size} * kUnitsPerStep, 0, 0};
    if (FT_Request_Size(mOutlines, &size) != 0 ||
        FT_Load_Glyph(mOutlines, shape.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    if (shape.italic) {
        FT_Outline_Transform(&mOutlines->glyph->outline, &kItalicShear);
    }
    FT_Outline_Translate(&mOutlines->glyph->outline, FT_Pos{shape.shift} * kUnitsPerStep, 0);

    FT_Glyph glyph = nullptr;
    // Copies the outline out of the face's slot, which the next load overwrites.
    if (FT_Get_Glyph(mOutlines->glyph, &glyph) != 0) {
        return {};
    }
    if (shape.outline > 0) {
        Grow(glyph, shape.outline);
    }
    GlyphPicture picture;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/1) == 0) {
        picture = Copy(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    // Frees the bitmap after a success and the outline after a failure, since the conversion
    // replaces the glyph only when it succeeds.
    FT_Done_Glyph(glyph);
    return picture;
}

}  // namespace engine
