#pragma once

#include "Source.h"

#include <functional>
#include <map>

namespace pack {

/// Runs the outside programs that draw pictures and make sounds. Results are kept under the hash of their
/// recipe, so only what changed is made again.
class Workshop {
public:
    explicit Workshop(Path cacheFolder) : mFolder(std::move(cacheFolder)) {}

    /// Each order returns the file that will exist after Finish(). `source` is named when it fails.
    Path OrderPicture(const Path& source, const std::string& svg, int width, int height);
    Path OrderSound(const Path& source, const std::string& recipe);

    /// Works through the orders on all cores.
    void Finish();

private:
    /// Makes the file `product` in a folder of its own.
    using Make = std::function<void(const Path& product)>;
    struct Order {
        Path source;
        Make make;
    };

    Path Place(const Path& source, const std::string& recipe, const char* extension, Make make);

    Path mFolder;
    std::map<Path, Order> mOrders;
};

}  // namespace pack
