#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "foundation/config/Game.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace KestwoldGames {

/// Asks the host to show one of its own screens; travels as the data of "PlayAgain" and "ShowReportProblem".
struct FlutterUIMeta {
    std::string name;
    engine::StringMap meta;

    void DescribeJson(JsonRecord& json);
};

struct InitMinigame {
    Game game = Game::None;
    bool preload = false;

    void DescribeJson(JsonRecord& json);
};

struct MinigameReady {
    Game game = Game::None;
    std::string scene;

    void DescribeJson(JsonRecord& json);
};

}  // namespace KestwoldGames
