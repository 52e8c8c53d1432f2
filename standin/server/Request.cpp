/*
 * Turns a client's JSON text into a `Request`, or into nothing when it is malformed or of an
 * unknown type. The helpers throw on a missing or mistyped field, and `ParseRequest` catches that.
 */
#include "standin/server/Request.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace standin {
namespace {

using Json = nlohmann::json;

// Refuses 4.7 and 4.0, which `get` alone would quietly convert to 4. Ranges are not checked.
std::int64_t Integer(const Json& object, const char* name) {
    const Json& value = object.at(name);
    if (!value.is_number_integer()) {
        throw std::invalid_argument(name);
    }
    return value.get<std::int64_t>();
}

Request ParseMove(const Json& json) {
    const Json& move = json.at("data").at("move");
    Request request{.type = RequestType::Move,
                    .playerId = Integer(json, "playerId"),
                    .dice = Integer(move, "diceValue"),
                    .isSkip = move.value("canSkipTurn", false)};
    // A skip needs no positions, so the token and cells keep their defaults.
    if (!request.isSkip) {
        const Json& positions = move.at("ruraMenPositions");
        request.tokenId = Integer(positions, "id");
        request.fromCell = Integer(positions, "fromPosition");
        request.toCell = Integer(positions, "toPosition");
    }
    return request;
}

}  // namespace

std::optional<Request> ParseRequest(std::string_view text) {
    using enum RequestType;
    try {
        const Json json = Json::parse(text);
        const std::int64_t number = Integer(json, "type");
        // Comparing with listed types, not casting, keeps unknown numbers out of the enum.
        for (const RequestType type :
             {Ping, GameReady, Move, FullState, LeaveTable, LeaveMatchmaking, RollDice}) {
            if (number == static_cast<int>(type)) {
                return type == Move ? ParseMove(json) : Request{.type = type};
            }
        }
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace standin
