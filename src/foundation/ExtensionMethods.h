#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Object.h"
#include "foundation/json/JsonConverters.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/text/Strings.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace QuivaneGames {

/// The one way in which values become JSON texts and back (JsonRecord says which values), and two
/// shorthands for the scene. A JSON error is logged and then raised as JsonError.
class ExtensionMethods {
public:
    template <class T>
    static std::string ToJson(const T& value) {
        try {
            return JsonConverter::Write(value).Dump();
        } catch (const JsonError& error) {
            Report(error, typeid(T));
            throw;
        }
    }

    /// With T a std::optional or a smart pointer, "null" and a blank text give an absent value.
    template <class T>
    static T FromJson(std::string_view text) {
        T value{};
        try {
            if (!(requires { *value; }) || !Strings::IsBlank(text)) {
                JsonConverter::Read(JsonValue::Parse(text), value);
            }
        } catch (const JsonError& error) {
            Report(error, typeid(T));
            throw;
        }
        return value;
    }

    /// The JSON text of a top-level member; none, with a logged exception, when it is missing.
    /// A text that is not a JSON object raises JsonError.
    static std::optional<std::string> GetJsonNode(std::string_view text, std::string_view nodeName);

    /// Shows or hides the component's object and returns `value`.
    static bool SetActive(const engine::Ref<engine::Component>& component, bool value);
    static void EnableAnimator(const engine::Ref<engine::SceneObject>& object, bool enable, bool recursive,
                               bool includeInactive);

private:
    static void Report(const JsonError& error, const std::type_info& subject);
};

}  // namespace QuivaneGames
