#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Bytes that are not UTF-8 become the replacement character.
std::u32string DecodeUtf8(std::string_view text);
/// So do numbers that are no characters.
std::string EncodeUtf8(std::u32string_view characters);

}  // namespace engine
