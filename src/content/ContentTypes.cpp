#include "content/ContentTypes.h"

#include "net/NetTypes.h"

namespace QuivaneGames {

void RegisterContentTypes() {
    RegisterNetTypes();
}

}  // namespace QuivaneGames
