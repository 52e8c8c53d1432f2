#pragma once

#include "engine/core/Asset.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

/// The contents of a file as they are: UTF-8 text, or raw data such as a font.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), mText(std::move(text)) {}

    const std::string& Text() const { return mText; }
    std::span<const std::uint8_t> Data() const {
        return {reinterpret_cast<const std::uint8_t*>(mText.data()), mText.size()};
    }

private:
    std::string mText;
};

}  // namespace engine
