#pragma once

#include <functional>
#include <vector>

#include "ioc/Inject.h"

namespace QuivaneGames::IOC {

/// A component's listeners on signals that a game may or may not have bound. Injection has already reported
/// those that are missing, so they are passed over.
class Subscriptions {
public:
    /// The field has to last until Clear.
    template <class Sig>
    void Add(const InjectSignal<Sig>& signal, typename Sig::Listener listener) {
        if (signal) {
            signal->AddListener(listener);
            mRemovals.push_back([&signal, listener] { signal->RemoveListener(listener); });
        }
    }

    void Clear() {
        for (const auto& remove : std::exchange(mRemovals, {})) {
            remove();
        }
    }

private:
    std::vector<std::function<void()>> mRemovals;
};

template <class Sig, class... Values>
void DispatchIfBound(const InjectSignal<Sig>& signal, const Values&... values) {
    if (signal) {
        signal->Dispatch(values...);
    }
}

}  // namespace QuivaneGames::IOC
