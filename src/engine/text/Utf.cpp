#include "engine/text/Utf.h"

#include <utf8.h>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    return utf8::utf8to32(utf8::replace_invalid(text));
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        const bool valid = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
        utf8::append(valid ? character : U'\uFFFD', text);
    }
    return text;
}

}  // namespace engine
