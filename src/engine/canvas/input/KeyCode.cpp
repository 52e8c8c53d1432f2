/*
 * Pairs each listed key's name with its number, taking both from the enum so that neither is typed
 * twice.
 */
#include "engine/canvas/input/KeyCode.h"

namespace engine {

namespace {

template <KeyCode... Keys>
constexpr auto EntriesOf() {
    return std::array{
        EnumEntry{detail::NameInSignature(detail::Signature<Keys>()), static_cast<int>(Keys)}...};
}

}  // namespace

// The argument only picks this overload. The table is static, so the returned span stays valid,
// and a key left out of the list has no entry.
std::span<const EnumEntry> DescribeEnum(KeyCode /*tag*/) {
    using enum KeyCode;
    static const auto entries =
        EntriesOf<None, Backspace, Tab, Return, Escape, Space, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5,
                  Alpha6, Alpha7, Alpha8, Alpha9, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T,
                  U, V, W, X, Y, Z, Delete, KeypadEnter, UpArrow, DownArrow, RightArrow, LeftArrow, Insert,
                  Home, End, PageUp, PageDown, Numlock, CapsLock, RightShift, LeftShift, RightControl,
                  LeftControl, RightAlt, LeftAlt>();
    return entries;
}

}  // namespace engine
