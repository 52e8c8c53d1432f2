#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Scene data or a settings asset is wrong. The message names the file and the place in it.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The class that a reference field wants its target to be.
struct WantedClass {
    const std::type_info& type;
    bool (*accepts)(const Object& candidate);
    bool isAsset;
};

struct MethodInfo;

/// Turns the references in data into objects. A reference that leads nowhere throws std::exception.
class LinkResolver {
public:
    virtual ~LinkResolver() = default;

    virtual Ref<Object> Resolve(const std::string& reference, const WantedClass& wanted) const = 0;
    /// The object at `reference`, or the first of its components, that has the method.
    virtual std::pair<Ref<Object>, const MethodInfo*> ResolveMethod(const std::string& reference,
                                                                    const std::string& method) const = 0;
};

/// One value in scene data together with its whereabouts. Asking for the wrong kind throws DataError.
class DataNode {
public:
    DataNode(const nlohmann::ordered_json& json, std::string where, const LinkResolver& links)
        : mJson(&json), mWhere(std::move(where)), mLinks(&links) {}

    bool IsNull() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsList() const;

    bool Bool() const;
    long long Integer() const;
    double Number() const;
    /// A number that a float holds: converting one beyond its range would be undefined.
    float Float() const;
    const std::string& Text() const;
    std::vector<DataNode> Items() const;
    std::vector<std::pair<std::string, DataNode>> Members() const;
    std::optional<DataNode> Member(const std::string& name) const;

    /// The object that this text refers to; empty for null.
    Ref<Object> Link(const WantedClass& wanted) const;
    const LinkResolver& Links() const { return *mLinks; }
    const nlohmann::ordered_json& Json() const { return *mJson; }

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    void Expect(bool isRightKind, std::string_view kind) const;

    const nlohmann::ordered_json* mJson;
    std::string mWhere;
    const LinkResolver* mLinks;
};

}  // namespace engine
