/*
 * Turns an SVG file into a picture order together with the sprite's size, border and atlas. Names
 * are filled in on the raw text before it is parsed, then the documents it refers to, directly or
 * through each other, are copied in. The resulting text goes to the workshop with the size in
 * pixels. The returned path may not exist until the workshop has finished.
 */
#include "SpriteSource.h"

#include <pugixml.hpp>

#include <cmath>
#include <iterator>
#include <sstream>

namespace pack {
namespace {

/// Reads an SVG file, turning references to other files ("_shared.svg#gloss") into references inside the
/// document and noting those files.
pugi::xml_document Load(const Path& file, const Scope& scope, std::vector<Path>& referenced) {
    std::string text = scope.Interpolate(ReadFile(file), true);
    constexpr std::string_view kMarker = ".svg#";
    for (std::size_t marker = text.find(kMarker); marker != std::string::npos; marker = text.find(kMarker)) {
        // The reference begins after the nearest quote, bracket or space. In `"_shared.svg#gloss"`
        // start is 1, the marker is at 8 and the length is 8 + 5 - 1 - 1 = 11, so "_shared.svg" is
        // erased and "#gloss" stays.
        const std::size_t start = text.find_last_of("\"'( ", marker) + 1;
        const std::size_t length = marker + kMarker.size() - 1 - start;
        // References are relative to the file that holds them. Normalizing lets two spellings of
        // one path count as one file.
        const Path other = (file.parent_path() / text.substr(start, length)).lexically_normal();
        if (std::ranges::find(referenced, other) == referenced.end()) {
            referenced.push_back(other);
        }
        text.erase(start, length);
    }
    pugi::xml_document document;
    if (const auto result = document.load_string(text.c_str()); !result) {
        Fail("{} is not XML: {} at byte {}", file.filename().string(), result.description(), result.offset);
    }
    return document;
}

/// One self-contained document, so that its text alone says whether it has to be drawn again.
pugi::xml_document LoadWithReferenced(const Path& file, const Scope& scope) {
    std::vector<Path> files{file.lexically_normal()};
    pugi::xml_document document = Load(file, scope, files);
    // Load may append to `files` during the loop, so the size is read anew each time and the path
    // is copied before the call. The file itself is at index 0, which ends circular references.
    for (std::size_t index = 1; index < files.size(); ++index) {
        const pugi::xml_document other = Load(Path(files[index]), scope, files);
        pugi::xml_node definitions = document.document_element().append_child("defs");
        for (const pugi::xml_node& node : other.document_element()) {
            definitions.append_copy(node);
        }
    }
    return document;
}

std::array<float, 4> ReadBorder(const std::string& text) {
    std::istringstream stream(text);
    const std::vector<float> sides(std::istream_iterator<float>(stream), {});
    // Reading stops early at anything that is not a number, so "4 x" is refused for not reaching
    // the end.
    if (!stream.eof() || (sides.size() != 1 && sides.size() != 4)) {
        Fail("data-border needs one or four numbers");
    }
    // With a single number each index becomes 0, so "8" gives 8 on all four sides.
    const auto side = [&](std::size_t index) { return sides[index % sides.size()]; };
    return {side(0), side(1), side(2), side(3)};
}

}  // namespace

SpriteSource SpriteSource::FromSvg(const Path& file, const Scope& scope, Workshop& workshop) {
    const pugi::xml_document document = LoadWithReferenced(file, scope);
    pugi::xml_node root = document.document_element();
    const float width = root.attribute("width").as_float();
    const float height = root.attribute("height").as_float();
    const float scale = root.attribute("data-scale").as_float(1);
    // A missing width or height reads as 0 and fails here too.
    if (width <= 0 || height <= 0 || scale <= 0) {
        Fail("the <svg> element needs a width and a height, and a data-scale above 0");
    }
    if (!root.attribute("viewBox")) {
        // Keeps the drawing in its own units while the picture is made at the scaled size.
        root.append_attribute("viewBox") = fmt::format("0 0 {} {}", width, height).c_str();
    }
    if (!root.attribute("preserveAspectRatio")) {
        root.append_attribute("preserveAspectRatio") = "none";  // Rounding to pixels must leave no margin.
    }
    std::ostringstream svg;
    document.save(svg, "", pugi::format_raw);
    const auto pixels = [&](float units) {
        // With scale 2, 10.3 units become 21 pixels; very small sizes still get 1.
        return std::max(1, static_cast<int>(std::lround(units * scale)));
    };
    return {.picture = workshop.OrderPicture(file, svg.str(), pixels(width), pixels(height)),
            .size = {width, height},
            .border = ReadBorder(root.attribute("data-border").as_string("0")),
            .atlas = root.attribute("data-atlas").as_string()};
}

}  // namespace pack
