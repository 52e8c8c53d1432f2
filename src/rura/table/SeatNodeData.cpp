/*
 * Answers lookups on one seat's path, where a position is the index in _Paths and not the cell's
 * board-wide number; a miss gives an empty result.
 */
#include "rura/table/SeatNodeData.h"

#include <algorithm>

#include "rura/table/Cell.h"

namespace KestwoldGames::Rura {

void SeatNodeData::Describe(engine::Type<SeatNodeData>& type) {
    type.Field("_SeatNo", &SeatNodeData::_SeatNo)
        .Field("_HomeBaseParent", &SeatNodeData::_HomeBaseParent)
        .Field("_Paths", &SeatNodeData::_Paths);
}

std::optional<int> SeatNodeData::PositionOf(const engine::Ref<Cell>& cell) const {
    const auto found = std::find(_Paths.begin(), _Paths.end(), cell);
    return found == _Paths.end() ? std::nullopt : std::optional(static_cast<int>(found - _Paths.begin()));
}

// Entries are dereferenced during the search, so the path may hold no empty cell.
engine::Ref<Cell> SeatNodeData::FindCell(int index) const {
    const auto found = std::find_if(_Paths.begin(), _Paths.end(),
                                    [index](const auto& cell) { return cell->pIndex() == index; });
    return found == _Paths.end() ? nullptr : *found;
}

engine::Ref<Cell> SeatNodeData::CellAt(int position) const {
    return position >= 0 && position < std::ssize(_Paths) ? _Paths[position] : nullptr;
}

// The position must not be negative; one past the end is cut to the size. With 57 cells, 54 gives
// the last three and 60 an empty list.
CellList SeatNodeData::CellsFrom(int position) const {
    return {_Paths.begin() + std::min<std::ptrdiff_t>(position, std::ssize(_Paths)), _Paths.end()};
}

}  // namespace KestwoldGames::Rura
