/*
 * Converts text between UTF-8 and UTF-32 and tells where UTF-32 text may be cut. Decoded text has
 * one element per code point, so StartsLetter can index it directly and look back from there.
 */
#include "engine/text/Utf.h"

#include <hb.h>
#include <utf8.h>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    return utf8::utf8to32(utf8::replace_invalid(text));
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        // Surrogates and values above U+10FFFF must be swapped first, as utf8::append throws on
        // them: 0xD83D becomes U+FFFD.
        const bool valid = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
        utf8::append(valid ? character : U'\uFFFD', text);
    }
    return text;
}

bool StartsLetter(std::u32string_view characters, std::size_t index) {
    // Both ends are valid cuts, and from here on `index - 1` cannot wrap.
    if (index == 0 || index >= characters.size()) {
        return true;
    }
    constexpr char32_t kZeroWidthNonJoiner = U'\u200C';
    constexpr char32_t kZeroWidthJoiner = U'\u200D';
    hb_unicode_funcs_t* const unicode = hb_unicode_funcs_get_default();
    const char32_t character = characters[index];
    switch (hb_unicode_general_category(unicode, character)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return false;
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER: {
            // A consonant that a virama joins to the one before, maybe through a joiner that asks for its
            // half form, is drawn as one letter with it.
            std::size_t before = index - 1;
            // For consonant, virama, joiner, consonant and index 3, `before` goes from 2 to 1,
            // finds the virama, and the cut is refused.
            while (before > 0 && characters[before] == kZeroWidthJoiner) {
                --before;
            }
            return hb_unicode_combining_class(unicode, characters[before]) !=
                   HB_UNICODE_COMBINING_CLASS_VIRAMA;
        }
        default:
            return character != kZeroWidthJoiner && character != kZeroWidthNonJoiner;
    }
}

}  // namespace engine
