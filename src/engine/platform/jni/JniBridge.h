#pragma once

#include "engine/device/Java.h"

namespace engine {

/// Reaches real Java classes through JNI. Public members are found by reflection, and an overload is
/// chosen by the arguments' types, so callers write no signatures.
class JniBridge : public JavaBridge {
public:
    std::shared_ptr<JavaPeer> FindClass(const std::string& name) override;
};

}  // namespace engine
