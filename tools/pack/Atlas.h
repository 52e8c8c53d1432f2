#pragma once

#include "engine/assets/Bitmap.h"

#include <vector>

namespace pack {

/// Pictures gathered on as few pages as possible, each page no larger than it needs to be.
struct Atlas {
    /// Where the bottom left pixel of a picture went.
    struct Place {
        std::size_t page = 0;
        int x = 0;
        int y = 0;
    };

    /// Whether a picture is small enough to be worth sharing a page.
    static bool Accepts(const engine::Bitmap& picture);

    explicit Atlas(const std::vector<engine::Bitmap>& pictures);

    std::vector<engine::Bitmap> pages;
    /// In the order of the pictures.
    std::vector<Place> places;
};

}  // namespace pack
