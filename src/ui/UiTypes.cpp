#include "ui/UiTypes.h"

#include "content/ContentTypes.h"

namespace QuivaneGames {

void RegisterUiTypes() {
    RegisterContentTypes();
}

}  // namespace QuivaneGames
