#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Bytes that are not UTF-8 become the replacement character.
std::u32string DecodeUtf8(std::string_view text);
/// So do numbers that are no characters.
std::string EncodeUtf8(std::u32string_view characters);

/// Whether a text may be cut before `characters[index]` without parting a letter from what belongs to it:
/// its marks and vowel signs, a joiner, or the consonant that a virama before it joins it to.
bool StartsLetter(std::u32string_view characters, std::size_t index);

}  // namespace engine
