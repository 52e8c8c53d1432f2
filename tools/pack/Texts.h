#pragma once

#include "Source.h"

#include <map>
#include <set>

namespace pack {

/// The texts of all languages, and the knowledge of which fields hold their keys.
class Texts {
public:
    explicit Texts(const Path& folder);

    /// By language: key to text.
    const std::map<std::string, Json>& Tables() const { return mTables; }

    /// Fails when a key field of an expanded object, list of objects or settings asset holds an unknown key.
    void CheckKeys(const Json& data) const;

private:
    void CheckFields(const std::string& className, const Json& fields) const;
    void CheckKey(const Json& key) const;

    std::map<std::string, Json> mTables;
    std::set<std::string> mKeys;
    std::set<std::string> mKeyFields;
};

}  // namespace pack
