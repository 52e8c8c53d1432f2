#include "net/NetTypes.h"

#include "app/AppTypes.h"

namespace QuivaneGames {

void RegisterNetTypes() {
    RegisterAppTypes();
}

}  // namespace QuivaneGames
