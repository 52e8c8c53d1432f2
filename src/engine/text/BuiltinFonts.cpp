// The default fonts are part of the program, so that a message can be shown even when no content loads.

#include "engine/text/FontFace.h"

// clang-format off
#define ENGINE_EMBED_FONT(symbol, file)                        \
    asm(".pushsection .rodata\n"                               \
        ".balign 16\n"                                         \
        #symbol "Begin:\n"                                     \
        ".incbin \"" RURA_FONT_FOLDER "/" file "\"\n"          \
        #symbol "End:\n"                                       \
        ".popsection\n");                                      \
    extern "C" [[gnu::visibility("hidden")]] const std::uint8_t symbol##Begin[]; \
    extern "C" [[gnu::visibility("hidden")]] const std::uint8_t symbol##End[]
// clang-format on

ENGINE_EMBED_FONT(kLatin, "NotoSans-Regular.ttf");
ENGINE_EMBED_FONT(kLatinBold, "NotoSans-Bold.ttf");
ENGINE_EMBED_FONT(kDevanagari, "NotoSansDevanagari-Regular.ttf");
ENGINE_EMBED_FONT(kDevanagariBold, "NotoSansDevanagari-Bold.ttf");
ENGINE_EMBED_FONT(kKannada, "NotoSansKannada-Regular.ttf");
ENGINE_EMBED_FONT(kKannadaBold, "NotoSansKannada-Bold.ttf");
ENGINE_EMBED_FONT(kTelugu, "NotoSansTelugu-Regular.ttf");
ENGINE_EMBED_FONT(kTeluguBold, "NotoSansTelugu-Bold.ttf");

namespace engine {

// Builds both lists on the first call and returns that same object from then on. Callers that copy
// it share these faces, so Font can tell them from others by comparing pointers.
const FontFaces& BuiltinFontFaces() {
    const auto open = [](const std::uint8_t* begin, const std::uint8_t* end) {
        // The span constructor is chosen here, so no font is parsed yet: a face reads its bytes
        // when first asked. The bytes are program data and outlive it.
        return std::make_shared<const FontFace>("built-in font", std::span(begin, end));
    };
    // Both lists keep the same script order, and order decides: a lookup takes the first face that
    // has the character, so a digit found in both the Latin and the Telugu file is drawn from the
    // Latin one.
    static const FontFaces faces{
        .regular = {open(kLatinBegin, kLatinEnd), open(kDevanagariBegin, kDevanagariEnd),
                    open(kKannadaBegin, kKannadaEnd), open(kTeluguBegin, kTeluguEnd)},
        .bold = {open(kLatinBoldBegin, kLatinBoldEnd), open(kDevanagariBoldBegin, kDevanagariBoldEnd),
                 open(kKannadaBoldBegin, kKannadaBoldEnd), open(kTeluguBoldBegin, kTeluguBoldEnd)}};
    return faces;
}

}  // namespace engine
