/*
 * Registers this layer's component types with the engine, one explicit line for each, together
 * with those of the ioc layer. Nothing is found automatically, so a new type of this layer needs a
 * line of its own here.
 */
#include "app/AppTypes.h"

#include "app/ConnectivityMonitor.h"
#include "app/Orientation.h"
#include "app/TimerService.h"
#include "app/behaviours/AnimatorController.h"
#include "app/behaviours/DestroyGameObject.h"
#include "app/behaviours/GameObjectStateController.h"
#include "app/behaviours/IDMapper.h"
#include "app/behaviours/Motion.h"
#include "app/behaviours/ReplaceMaterial.h"
#include "app/behaviours/TriggerAnimEvent.h"
#include "app/device/SwipeHandler.h"
#include "ioc/IocTypes.h"

namespace QuivaneGames {

void RegisterAppTypes() {
    // Brings in the layer below first, so a caller that registers the app types gets both sets
    // from one call.
    RegisterIocTypes();
    engine::RegisterType<TimerService>();
    engine::RegisterType<ConnectivityMonitor>();
    engine::RegisterType<Orientation>();
    engine::RegisterType<SetOrientation>();
    engine::RegisterType<SwipeHandler>();
    engine::RegisterType<ObFloat>();
    engine::RegisterType<ObRotate>();
    engine::RegisterType<ObLockRotation>();
    engine::RegisterType<ObjectRotator>();
    engine::RegisterType<AnimatorController>();
    engine::RegisterType<TriggerAnimEvent>();
    engine::RegisterType<GameObjectStateController>();
    engine::RegisterType<ReplaceMaterial>();
    engine::RegisterType<DestroyGameObject>();
    engine::RegisterType<IDMapper>();
}

}  // namespace QuivaneGames
