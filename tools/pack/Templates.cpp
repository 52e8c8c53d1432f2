/*
 * Expands template and scene files into plain JSON objects. Both entry points lead to Apply, which
 * fills in names, nests a template if one is given, merges the object's own members over it, and
 * then handles overrides and children. Children go through ExpandList, which calls Apply for each
 * row, and Nest goes back to ExpandTemplate, so the recursion follows the nesting of the sources.
 * A template must be added before anything that nests it is expanded.
 */
#include "Templates.h"

#include <algorithm>

namespace pack {
namespace {

/// Removes a member and returns it.
Json Take(Json& object, const char* member, Json fallback) {
    if (!object.is_object()) {
        Fail("an object is needed, not {}", object.dump());
    }
    if (object.contains(member)) {
        fallback = std::move(object[member]);
        object.erase(member);
    }
    return fallback;
}

/// The rows of "each": a list of objects, or a count.
Json Rows(const Json& each) {
    if (each.is_number_unsigned()) {
        // A count of 3 becomes three empty objects, and 0 an empty list. A negative count is not
        // unsigned and fails below.
        return Json(each.get<std::size_t>(), Json::object());
    }
    if (!each.is_array() || !std::ranges::all_of(each, &Json::is_object)) {
        Fail("\"each\" needs a count or a list of objects");
    }
    return each;
}

}  // namespace

Json Templates::ExpandTemplate(const Path& file, const Json& arguments) {
    Json source = ReadJson(file);
    const Json parameters = Take(source, "params", Json::object());
    for (const auto& [name, value] : arguments.items()) {
        if (!parameters.contains(name)) {
            Fail("there is no parameter \"{}\"", name);
        }
    }
    Scope scope(mTheme, arguments);
    // Defaults are worked out in file order, so one may use the arguments and the parameters
    // listed before it.
    for (const auto& [name, fallback] : parameters.items()) {
        if (!arguments.contains(name)) {
            scope.Define(name, scope.Substitute(fallback));
        }
    }
    // Has no effect when the template names itself.
    source.emplace("name", AssetName(file));
    Json object = Json::object();
    Apply(object, std::move(source), scope);
    return object;
}

Json Templates::ExpandScene(const Path& file) {
    return ExpandList(ReadJson(file), mTheme);
}

Json Templates::ExpandList(const Json& sources, const Scope& scope) {
    // A string such as "$rows" may stand for a whole list, which is then expanded in its place.
    if (sources.is_string() && scope.Substitute(sources).is_array()) {
        return ExpandList(scope.Substitute(sources), scope);
    }
    if (!sources.is_array()) {
        Fail("a list of objects is needed");
    }
    Json objects = Json::array();
    for (Json source : sources) {
        const Json each = scope.Substitute(Take(source, "each", nullptr));
        int index = 0;
        // Without "each" there is one empty row and no new "index", so the "$index" of an
        // enclosing repetition stays visible.
        for (const Json& row : Rows(each.is_null() ? Json(1U) : each)) {
            Scope rowScope(scope, row);
            if (!each.is_null()) {
                rowScope.Define("index", index++);
            }
            const Json label = rowScope.Substitute(source.value("name", source.value("template", Json("?"))));
            Within(label.dump(), [&] { Apply(objects.emplace_back(Json::object()), source, rowScope); });
        }
    }
    return objects;
}

Json Templates::Nest(const std::string& name, const Json& arguments) {
    const auto file = mFiles.find(name);
    if (file == mFiles.end()) {
        Fail("there is no template \"{}\"", name);
    }
    // Holds the templates being expanded at the moment. The name is removed afterwards, so that
    // siblings can use the same template.
    if (!mNesting.insert(name).second) {
        Fail("the template \"{}\" contains itself", name);
    }
    Json object = Within(file->second.string(), [&] { return ExpandTemplate(file->second, arguments); });
    mNesting.erase(name);
    return object;
}

void Templates::Apply(Json& object, Json source, const Scope& scope) {
    // Children and overrides are taken out before the substitution, because they may use names
    // that only the rows of their own "each" define.
    const Json children = Take(source, "children", Json::array());
    const Json overrides = Take(source, "overrides", Json::object());
    Json own = scope.Substitute(source);
    if (own.contains("template")) {
        const Json name = Take(own, "template", nullptr);
        object = Nest(name.get<std::string>(), Take(own, "with", Json::object()));
    }
    // A null member removes the one from the template, nested objects are merged, and lists are
    // replaced.
    object.merge_patch(own);
    for (const auto& [path, change] : overrides.items()) {
        Within("override of \"" + path + '"', [&, &path = path, &change = change] {
            Override(object, scope.Interpolate(path, false), change, scope);
        });
    }
    // Added behind the children that came from the template.
    for (Json& child : ExpandList(children, scope)) {
        object["children"].push_back(std::move(child));
    }
}

void Templates::Override(Json& object, std::string_view path, const Json& source, const Scope& scope) {
    const std::size_t slash = path.find('/');
    const std::string name(path.substr(0, slash));
    Json& children = object["children"];
    const auto child = std::find_if(children.begin(), children.end(), [&](const Json& candidate) {
        return candidate.value("name", "") == name;
    });
    if (child == children.end()) {
        Fail("there is no child \"{}\"", name);
    }
    // "Panel/Title" finds Panel here and looks for Title among its children in the next call.
    if (slash != std::string_view::npos) {
        Override(*child, path.substr(slash + 1), source, scope);
    } else if (source.is_null()) {
        children.erase(child);
    } else {
        // A change with a "template" replaces the whole child, so its old name is put back unless
        // the change brings its own.
        Json named = source;
        named.emplace("name", name);
        Apply(*child, std::move(named), scope);
    }
}

}  // namespace pack
