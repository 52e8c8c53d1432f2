#pragma once

#include "engine/canvas/render/ClipShape.h"

namespace engine {

/// Remembers the cuts of the last picture. Cutting to a round mask costs more than painting all else, and
/// what is masked seldom moves.
class ClipCache {
public:
    /// Starts a picture. Its cuts are compared with the last one's in the order in which they are asked for.
    void Restart() { mNext = 0; }
    /// What is left of `source` inside `shape`; valid until the next call.
    const Mesh& Clip(const Mesh& source, const ClipShape& shape);

private:
    struct Cut {
        Mesh source;
        std::optional<ClipShape> shape;
        Mesh result;
    };

    std::vector<Cut> mCuts;
    std::size_t mNext = 0;
};

}  // namespace engine
