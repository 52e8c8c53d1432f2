#pragma once

#include "Scope.h"

namespace pack {

/// Turns nested templates, overrides and repetitions into the plain objects that the engine reads.
class Templates {
public:
    explicit Templates(const Scope& theme) : mTheme(theme) {}

    /// Makes a file available as `"template": name`. Of a bundle's variants, the first one added is nested.
    void Add(const std::string& name, const Path& file) { mFiles.emplace(name, file); }

    Json ExpandTemplate(const Path& file, const Json& arguments = Json::object());
    Json ExpandScene(const Path& file);

private:
    Json ExpandList(const Json& sources, const Scope& scope);
    Json Nest(const std::string& name, const Json& arguments);
    void Apply(Json& object, Json source, const Scope& scope);
    void Override(Json& object, std::string_view path, const Json& source, const Scope& scope);

    const Scope& mTheme;
    std::map<std::string, Path> mFiles;
    std::set<std::string> mNesting;
};

}  // namespace pack
