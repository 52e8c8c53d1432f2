#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// A component for trying a photo out: fetches it, reads its EXIF data and decodes it, and only logs.
class ReadEXIF : public engine::Component {
public:
    static void Describe(engine::Type<ReadEXIF>& type);

    engine::Routine LoadTexture(std::string imagePath);
};

}  // namespace QuivaneGames
