#pragma once

#include <optional>
#include <vector>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Random integers from `min` up to but not including `max`. An empty range is logged and gives no list,
/// or `min`. Asking for more values than the exclusions leave raises std::invalid_argument.
class RandomSequence {
public:
    using List = std::vector<int>;

    /// Each value once, in random order.
    static std::optional<List> GetList(int min, int max);
    /// Distinct values; fewer than `count` when 1001 draws do not find them all.
    static std::optional<List> GetList(int min, int max, int count);
    /// Exactly `count` distinct values.
    static std::optional<List> GetList(int min, int max, int count, const List& excludeList);

    static int Get(int min, int max, const List& excludeList);
    static int Get(int min, int max, int excluding) { return Get(min, max, List{excluding}); }
};

}  // namespace QuivaneGames
