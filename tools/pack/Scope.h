#pragma once

#include "Source.h"

#include <map>
#include <set>

namespace pack {

/// What the `$names` of a source stand for: the theme, and inside it a template's or a row's values.
class Scope {
public:
    /// The members of the JSON files in `folder`.
    static Scope Theme(const Path& folder);
    /// `outer` must outlive the new scope.
    Scope(const Scope& outer, const Json& values);

    void Define(const std::string& name, Json value);

    /// Replaces the names and applies the "use" members, at any depth.
    Json Substitute(const Json& value) const;
    /// Replaces `${name}`, and `$name` too when asked.
    std::string Interpolate(std::string_view text, bool bareNames) const;

private:
    Scope() = default;
    const Json& Find(const std::string& name) const;
    Json SubstituteMembers(const Json& object) const;

    const Scope* mOuter = nullptr;
    /// Theme values may use each other in any order, so each is worked out when it is first needed.
    std::map<std::string, Json> mUnresolved;
    mutable std::map<std::string, Json> mValues;
    mutable std::set<std::string> mResolving;
};

}  // namespace pack
