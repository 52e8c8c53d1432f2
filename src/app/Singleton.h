#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Keeps one live component of the derived class T: a second one destroys its own scene object.
template <class T>
class Singleton : public engine::Component {
public:
    static const engine::Ref<T>& Instance() { return mInstance; }
    static bool HasInstance() { return static_cast<bool>(mInstance); }

protected:
    Singleton() = default;

    void OnCreate() override {
        if (HasInstance()) {
            engine::Destroy(Owner());
        } else {
            mInstance = static_cast<T*>(this);
        }
    }

private:
    static inline engine::Ref<T> mInstance;
};

}  // namespace QuivaneGames
