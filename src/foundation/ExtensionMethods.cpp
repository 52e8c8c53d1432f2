/*
 * Picks one member out of a JSON text, switches scene objects and animators, and logs JSON errors
 * for the templates in the header. Those templates call Report from their handlers and then
 * rethrow, so Report only writes the log entry.
 */
#include "foundation/ExtensionMethods.h"

#include "engine/animation/Animator.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames {

std::optional<std::string> ExtensionMethods::GetJsonNode(std::string_view text, std::string_view nodeName) {
    const JsonValue document = JsonValue::Parse(text);
    // Tested before RequireObject, so that a null document gives none and a log entry instead of
    // failing as a non-object.
    if (document.IsNull()) {
        QzDebug::LogException("Could not parse to Json object");
        return std::nullopt;
    }
    document.RequireObject();
    const JsonValue* node = document.Find(nodeName);
    if (node == nullptr) {
        QzDebug::LogException(Concat("Could not find token ", nodeName, " in given string"));
        return std::nullopt;
    }
    // Dump gives JSON, not the bare value: a string member keeps its quotes.
    return node->Dump();
}

bool ExtensionMethods::SetActive(const engine::Ref<engine::Component>& component, bool value) {
    component->Owner()->SetActive(value);
    return value;
}

void ExtensionMethods::EnableAnimator(const engine::Ref<engine::SceneObject>& object, bool enable,
                                      bool recursive, bool includeInactive) {
    // Without `recursive`, only animators on the object itself are switched.
    const engine::Reach reach = recursive ? engine::Reach::Down : engine::Reach::Self;
    for (const auto& animator : object->GetComponents<engine::Animator>(reach, includeInactive)) {
        animator->SetEnabled(enable);
    }
}

void ExtensionMethods::Report(const JsonError& error, const std::type_info& subject) {
    QzDebug::LogException(Concat("JSON Deserialize Exception : Message : ", error,
                                 "\n Source : JSON\n Path : ", error.Path(), "\n Member : ", error.Member(),
                                 "\n OriginalObject : ", engine::FullTypeName(subject)));
}

}  // namespace QuivaneGames
