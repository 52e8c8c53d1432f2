#pragma once

#include <optional>
#include <vector>

#include "engine/core/Type.h"
#include "rura/model/GameEnums.h"

namespace engine {
class Transform;
}

namespace KestwoldGames::Rura {

class Cell;
using CellList = std::vector<engine::Ref<Cell>>;

/// One seat of the board. Its path has the start cell at position 0, the shared track up to position 50,
/// then the seat's own column, and home at position 56.
struct SeatNodeData {
    static constexpr int kLastTrackPosition = 50;
    static constexpr int kHomePosition = 56;

    static void Describe(engine::Type<SeatNodeData>& type);

    /// None for a cell that is not on this path.
    std::optional<int> PositionOf(const engine::Ref<Cell>& cell) const;
    /// The cell with that board-wide number; empty when it is not on this path.
    engine::Ref<Cell> FindCell(int index) const;
    /// Empty beyond either end of the path.
    engine::Ref<Cell> CellAt(int position) const;
    /// The cells from that position to home.
    CellList CellsFrom(int position) const;

    SeatNo _SeatNo = SeatNo::None;
    /// The seat's panel is made under this.
    engine::Ref<engine::Transform> _HomeBaseParent;
    CellList _Paths;
};

}  // namespace KestwoldGames::Rura
