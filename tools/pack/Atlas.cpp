/*
 * Lays pictures out on shared pages and copies their pixels there. The constructor measures each
 * picture in cells, ArrangeTightly tries page widths through Arrange, and CopyWithMargin draws
 * what was packed; the rest goes round again for another page. A rectangle's id is the index of
 * its picture, which links the shuffled rectangles to `places`. Each picture must satisfy Accepts,
 * since one too large for a page would keep the loop from ending.
 */
#include "Atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace pack {
namespace {

// The renderer halves a texture twice for small windows. Pictures lie on a grid of four pixels inside a
// margin of their own edge pixels, so that no level blends two of them. Sizes below are in grid cells.
constexpr int kCell = 4;
constexpr int kPageSide = 2048 / kCell;
constexpr int kWidthStep = 64 / kCell;
constexpr int kLargestSharedSide = 600;

// Rounds up to whole cells and adds a margin cell on both sides: 400 pixels take 100 + 2 cells,
// 401 take 101 + 2.
int CellsFor(int pixels) {
    return (pixels + kCell - 1) / kCell + 2;
}

struct Layout {
    std::vector<stbrp_rect> rects;
    int width = 0;
    int height = 0;
    bool complete = false;
};

Layout Arrange(std::vector<stbrp_rect> rects, int pageWidth) {
    // With as many nodes as the page is wide, stb_rect_pack cannot run out of them.
    std::vector<stbrp_node> nodes(pageWidth);
    stbrp_context context;
    stbrp_init_target(&context, pageWidth, kPageSide, nodes.data(), pageWidth);
    Layout layout;
    layout.complete = stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) != 0;
    for (const stbrp_rect& rect : rects) {
        if (rect.was_packed != 0) {
            layout.width = std::max(layout.width, rect.x + rect.w);
            layout.height = std::max(layout.height, rect.y + rect.h);
        }
    }
    layout.rects = std::move(rects);
    return layout;
}

/// The smallest page that holds everything, or else a full one.
Layout ArrangeTightly(const std::vector<stbrp_rect>& rects) {
    Layout best = Arrange(rects, kPageSide);
    // Widths fall from 496 cells to 16. A candidate that leaves something out is passed over, so
    // if none holds everything, the full-width layout stays with some rectangles unpacked.
    for (int width = kPageSide - kWidthStep; width > 0; width -= kWidthStep) {
        Layout candidate = Arrange(rects, width);
        if (candidate.complete && candidate.width * candidate.height < best.width * best.height) {
            best = std::move(candidate);
        }
    }
    return best;
}

void CopyWithMargin(const engine::Bitmap& picture, const stbrp_rect& rect, engine::Bitmap& page) {
    for (int y = 0; y < rect.h * kCell; ++y) {
        // Clamping repeats the first and last rows in the margins: rows 0 to 3 of the rectangle
        // all read row 0 of the picture.
        const engine::Color32* from = &picture.At(0, std::clamp(y - kCell, 0, picture.height - 1));
        engine::Color32* to = &page.At(rect.x * kCell, rect.y * kCell + y);
        std::fill_n(to, kCell, from[0]);
        std::copy_n(from, picture.width, to + kCell);
        std::fill(to + kCell + picture.width, to + rect.w * kCell, from[picture.width - 1]);
    }
}

}  // namespace

bool Atlas::Accepts(const engine::Bitmap& picture) {
    // The shorter side is held to the sharing limit, the longer one to the page: 600 x 1900
    // passes, 700 x 700 does not.
    return std::min(picture.width, picture.height) <= kLargestSharedSide &&
           CellsFor(std::max(picture.width, picture.height)) <= kPageSide;
}

Atlas::Atlas(const std::vector<engine::Bitmap>& pictures) : places(pictures.size()) {
    std::vector<stbrp_rect> waiting;
    for (const engine::Bitmap& picture : pictures) {
        waiting.push_back({.id = static_cast<int>(waiting.size()),
                           .w = CellsFor(picture.width),
                           .h = CellsFor(picture.height)});
    }
    while (!waiting.empty()) {
        const Layout layout = ArrangeTightly(waiting);
        engine::Bitmap& page = pages.emplace_back(layout.width * kCell, layout.height * kCell);
        waiting.clear();
        for (const stbrp_rect& rect : layout.rects) {
            if (rect.was_packed == 0) {
                waiting.push_back(rect);
                continue;
            }
            CopyWithMargin(pictures[rect.id], rect, page);
            // Skips the margin cell, so a rectangle at cell 10 has its picture at pixel 44.
            places[rect.id] = {pages.size() - 1, (rect.x + 1) * kCell, (rect.y + 1) * kCell};
        }
    }
}

}  // namespace pack
