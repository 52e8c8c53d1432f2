#pragma once

#include "ioc/Inject.h"

namespace QuivaneGames {

/// The base of framework objects that are not components. Their fields are injected during
/// construction, so a derived constructor's body can already use them.
class QVBase : public engine::Object, public Injectable {
public:
    QVBase() { InjectAsConstructed(); }
};

}  // namespace QuivaneGames
