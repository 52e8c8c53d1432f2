#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

/// The base of loaded content: textures, sprites, clips, texts and settings. In scene data a
/// reference to an asset is its content path, and a clone shares the asset with its original.
class Asset : public Object {
public:
    Asset() = default;
    explicit Asset(std::string name) : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    /// Runs on a settings asset once its fields have been read.
    virtual void OnLoaded() {}

    std::string ToString() const override { return mName + " (" + Object::ToString() + ")"; }

private:
    std::string mName;
};

}  // namespace engine
