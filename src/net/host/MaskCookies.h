#pragma once

#include <string>
#include <string_view>

namespace QuivaneGames {

/// A JSON text made fit for the log: the value of every "cookie" member becomes "***", however deeply the
/// text is quoted inside another. Where the text is too damaged to find the value's end, the rest is dropped.
std::string MaskCookies(std::string_view text);

}  // namespace QuivaneGames
