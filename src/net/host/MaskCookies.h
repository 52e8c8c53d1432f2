#pragma once

#include <string>
#include <string_view>

namespace QuivaneGames {

/// A JSON text made fit for the log: the value of every member that the JSON reader knows as "cookie", in
/// any letter case and however its name is escaped, becomes "***", also inside texts that hold JSON, at
/// any depth. A text that the reader cannot read is searched for the plain name instead; where the value's
/// end cannot be found there, the rest is dropped.
std::string MaskCookies(std::string_view text);

/// From now on the cookie, and each of its values, is concealed wherever it appears in the log, beside the
/// few cookies concealed before it (engine::Log::Conceal). An empty cookie changes nothing.
void ConcealCookie(std::string_view cookie);

/// Conceals, as ConcealCookie does, each cookie that MaskCookies would mask in a JSON text, and each text
/// or number inside one that is an object or a list, so that a text holding one can be logged in any form
/// once this has seen it.
void ConcealCookies(std::string_view text);

}  // namespace QuivaneGames
