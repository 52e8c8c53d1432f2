/*
 * Turns JSON into scene objects, templates and assets. Builder first creates all objects and
 * components as sleeping templates, remembering where the fields of each component stand, and then
 * reads those fields. While they are read, Links resolves references relative to the component's
 * own object, first in the file's tree and then, for paths that allow it, through the asset
 * lookup. If anything throws, the roots built so far are destroyed and the error goes on to the
 * caller. Assets are read directly, without a tree to refer to.
 */
#include "engine/scene/SceneData.h"

#include <fmt/format.h>

#include <deque>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// Resolves references as seen from one object of a file.
class Links : public LinkResolver {
public:
    // A null `origin` switches off the search among objects. `roots` and `assets` are held by
    // reference: both must outlive this resolver, and roots added later are seen.
    Links(Ref<Transform> origin, const std::vector<Ref<SceneObject>>& roots, const AssetLookup& assets)
        : mOrigin(std::move(origin)), mRoots(roots), mAssets(assets) {}

    Ref<Object> Resolve(const std::string& reference, const WantedClass& wanted) const override {
        const std::vector<Ref<Object>> candidates = Candidates(reference, wanted);
        // The first candidate of a fitting class wins, so a component is preferred to the
        // transform where both would do.
        for (const Ref<Object>& candidate : candidates) {
            if (wanted.accepts(*candidate)) {
                return candidate;
            }
        }
        throw std::runtime_error(fmt::format("\"{}\" has no {}", reference, ShortTypeName(wanted.type)));
    }

    std::pair<Ref<Object>, const MethodInfo*> ResolveMethod(const std::string& reference,
                                                            const std::string& method) const override {
        // Accepts every class, since here the method name decides: the first candidate whose class
        // describes that method is taken.
        const WantedClass anything{typeid(Object), [](const Object& /*candidate*/) { return true; }, false};
        for (const Ref<Object>& candidate : Candidates(reference, anything)) {
            const TypeInfo* type = TypeInfo::Of(*candidate);
            if (const MethodInfo* found = type ? type->FindMethod(method) : nullptr) {
                return {candidate, found};
            }
        }
        throw std::runtime_error(fmt::format("nothing on \"{}\" has a method {}", reference, method));
    }

private:
    /// The object that the reference leads to and its components, the transform last.
    std::vector<Ref<Object>> Candidates(const std::string& reference, const WantedClass& wanted) const {
        // "Panel/Icon@Label#2" splits into the path "Panel/Icon" and the name "Label#2". Without
        // an "@" the whole reference is the path.
        const std::size_t at = reference.find('@');
        const Ref<Object> target = Target(reference.substr(0, at), wanted);
        std::vector<Ref<Object>> candidates{target};
        if (const Ref<SceneObject> object = target.As<SceneObject>()) {
            // Relies on the transform being the first component; it is skipped here and added
            // last.
            candidates.insert(candidates.end(), object->Components().begin() + 1, object->Components().end());
            candidates.emplace_back(object->GetTransform());
        }
        if (at != std::string::npos) {
            KeepNamed(candidates, reference.substr(at + 1));
        }
        return candidates;
    }

    /// `name` is "Class" or "Class#2".
    static void KeepNamed(std::vector<Ref<Object>>& candidates, const std::string& name) {
        const std::size_t hash = name.find('#');
        // Compares the exact class of the object, so naming a base class does not find a derived
        // one.
        std::erase_if(candidates, [&](const Ref<Object>& candidate) {
            const Object& object = *candidate;
            return ShortTypeName(typeid(object)) != name.substr(0, hash);
        });
        if (hash != std::string::npos) {
            // The number counts from 1 among the candidates left: "#2" takes index 1. A number
            // beyond them, or 0, which wraps round to a huge index, makes at() throw.
            candidates = {candidates.at(std::stoul(name.substr(hash + 1)) - 1)};
        }
    }

    Ref<Object> Target(const std::string& path, const WantedClass& wanted) const {
        // Objects come before content, so a node hides an asset with the same path. If an asset is
        // wanted, or there is no origin, the tree is not searched.
        if (const Ref<Transform> node = wanted.isAsset || !mOrigin ? nullptr : FindNode(path)) {
            return node->Owner();
        }
        // Unless an asset is wanted, only a path with a slash that does not begin with ".", "/" or
        // "#" may mean content: "ui/button" may, but "./Icon", "#Panel/Icon" and plain "Icon" may
        // not.
        const bool mayBeContent =
            wanted.isAsset || (path.find('/') != std::string::npos && path.find_first_of("./#") != 0);
        if (Ref<Object> asset = mayBeContent && mAssets ? mAssets(path, wanted) : nullptr) {
            return asset;
        }
        throw std::runtime_error(fmt::format("there is nothing at \"{}\"", path));
    }

    // Knows three forms: "/Name/..." starts at a root of the file, "#Name/..." at the nearest
    // object of that name, and everything else at the origin.
    Ref<Transform> FindNode(std::string_view path) const {
        if (!path.starts_with('/') && !path.starts_with('#')) {
            return mOrigin->Find(path);
        }
        const std::size_t slash = path.find('/', 1);
        // In "#Panel/Icon" the slash is at 6, so the name is the 5 characters from 1, "Panel", and
        // "Icon" is then sought from there.
        const std::string_view name = path.substr(1, slash == std::string_view::npos ? slash : slash - 1);
        const Ref<Transform> start = path.starts_with('#') ? Nearest(name) : RootNamed(name);
        return start && slash != std::string_view::npos ? start->Find(path.substr(slash + 1)) : start;
    }

    Ref<Transform> RootNamed(std::string_view name) const {
        for (const Ref<SceneObject>& root : mRoots) {
            if (root->Name() == name) {
                return root->GetTransform();
            }
        }
        return nullptr;
    }

    // Searches the whole subtree of the origin, then that of its parent, and so on upwards. A
    // match under a close ancestor therefore beats a shallower one further out, and the origin and
    // its ancestors can match themselves.
    Ref<Transform> Nearest(std::string_view name) const {
        for (Ref<Transform> scope = mOrigin; scope; scope = scope->Parent()) {
            if (Ref<Transform> found = Shallowest({scope.Get()}, name)) {
                return found;
            }
        }
        // Reached when the origin's own tree has no match. All roots enter one queue, so the
        // shallowest match in the file wins, whichever tree it is in.
        std::deque<Transform*> roots;
        for (const Ref<SceneObject>& root : mRoots) {
            roots.push_back(root->GetTransform().Get());
        }
        return Shallowest(std::move(roots), name);
    }

    // Goes breadth first: children join the end of the queue, so a whole level is checked before
    // the next one. Within a level the order of siblings decides.
    static Ref<Transform> Shallowest(std::deque<Transform*> queue, std::string_view name) {
        for (; !queue.empty(); queue.pop_front()) {
            Transform* node = queue.front();
            if (node->Name() == name) {
                return node;
            }
            queue.insert(queue.end(), node->Children().begin(), node->Children().end());
        }
        return nullptr;
    }

    Ref<Transform> mOrigin;
    const std::vector<Ref<SceneObject>>& mRoots;
    const AssetLookup& mAssets;
};

/// The "transform" member of an object.
struct Placement {
    static void Describe(Type<Placement>& type) {
        type.Field("anchor", &Placement::anchor)
            .Field("anchorMin", &Placement::anchorMin)
            .Field("anchorMax", &Placement::anchorMax)
            .Field("pivot", &Placement::pivot)
            .Field("position", &Placement::position)
            .Field("size", &Placement::size)
            .Field("inset", &Placement::inset)
            .Field("rotation", &Placement::rotation)
            .Field("scale", &Placement::scale);
    }

    // Optional members tell "not given" from a given value; Place chooses its defaults by that.
    std::optional<std::string> anchor;
    std::optional<Vec2> anchorMin;
    std::optional<Vec2> anchorMax;
    Vec2 pivot{0.5F};
    Vec3 position{0};
    Vec2 size{0};
    std::optional<Vec4> inset;
    Vec3 rotation{0};
    Vec3 scale{1};
};

/// As (min x, min y, max x, max y).
Vec4 NamedAnchors(const std::string& name, const DataNode& node) {
    // The y axis points up here: "top" has y = 1 and "bottom" y = 0. Equal minimum and maximum pin
    // to a point, while "stretch-x" spans x from 0 to 1 at y = 0.5.
    static const std::map<std::string_view, Vec4> anchors{
        {"center", {0.5, 0.5, 0.5, 0.5}}, {"top", {0.5, 1, 0.5, 1}},        {"bottom", {0.5, 0, 0.5, 0}},
        {"left", {0, 0.5, 0, 0.5}},       {"right", {1, 0.5, 1, 0.5}},      {"top-left", {0, 1, 0, 1}},
        {"top-right", {1, 1, 1, 1}},      {"bottom-left", {0, 0, 0, 0}},    {"bottom-right", {1, 0, 1, 0}},
        {"stretch", {0, 0, 1, 1}},        {"stretch-x", {0, 0.5, 1, 0.5}},  {"stretch-y", {0.5, 0, 0.5, 1}},
        {"stretch-top", {0, 1, 1, 1}},    {"stretch-bottom", {0, 0, 1, 0}}, {"stretch-left", {0, 0, 0, 1}},
        {"stretch-right", {1, 0, 1, 1}},
    };
    const auto found = anchors.find(name);
    if (found == anchors.end()) {
        // Fail must not return, or the lookup below would read past the end of the map.
        node.Fail(fmt::format("there is no anchor \"{}\"", name));
    }
    return found->second;
}

// Reads all members first and applies them afterwards in a fixed order, so their order in the file
// does not matter.
void Place(Transform& transform, const DataNode& node) {
    Placement placement;
    ReadData(placement, node);
    // A plain number means a turn about z, so x and y are cleared whatever the reading put there.
    if (const auto rotation = node.Member("rotation"); rotation && rotation->IsNumber()) {
        placement.rotation.x = placement.rotation.y = 0;
    }
    // Without a named anchor, an inset implies "stretch" and its absence "center". An explicit
    // anchorMin or anchorMax then replaces its own half only.
    const Vec4 anchors =
        NamedAnchors(placement.anchor.value_or(placement.inset ? "stretch" : "center"), node);
    transform.SetAnchors(placement.anchorMin.value_or(Vec2(anchors.x, anchors.y)),
                         placement.anchorMax.value_or(Vec2(anchors.z, anchors.w)));
    transform.SetPivot(placement.pivot);
    // Sets the depth alone; x and y follow from the inset or the anchored position below.
    transform.SetLocalPosition({0, 0, placement.position.z});
    if (const auto& inset = placement.inset) {
        // The inset is left, top, right, bottom: (10, 20, 30, 40) gives a lower corner of (10, 40)
        // and an upper one of (-30, -20). With an inset, `size` and the x and y of `position` are
        // ignored.
        transform.SetOffsets({inset->x, inset->w}, {-inset->z, -inset->y});
    } else {
        transform.SetSizeDelta(placement.size);
        transform.SetAnchoredPosition(placement.position);
    }
    transform.SetLocalRotation(placement.rotation);
    transform.SetLocalScale(placement.scale);
}

/// Builds a file in two passes: all objects and components, then the fields, which may refer forwards.
class Builder {
public:
    // Keeps references to both arguments, which must live until Build has returned.
    Builder(const std::string& file, const AssetLookup& assets) : mFile(file), mAssets(assets) {}

    std::vector<Ref<SceneObject>> Build(const Json& json, bool isList) {
        try {
            const DataNode top(json, mFile, mNoLinks);
            // A list gives one root for each item; otherwise the value itself is the single root.
            for (const DataNode& root : isList ? top.Items() : std::vector{top}) {
                AddObject(root, nullptr);
            }
            // Every object of the file exists by now, so a field may refer to one that stands
            // later in it.
            for (const auto& [component, fields] : mComponents) {
                const Links links(component->GetTransform(), mRoots, mAssets);
                const TypeInfo& type = *TypeInfo::Of(*component);
                // The location reads "file: object path@Class", so that an error can be traced to
                // the component.
                type.Read(InstanceOf(*component),
                          {*fields, Where(*component->Owner()) + '@' + type.name, links});
            }
        } catch (...) {
            // Templates would otherwise stay behind half built; children go with their roots.
            for (const Ref<SceneObject>& root : mRoots) {
                DestroyNow(root);
            }
            throw;
        }
        return mRoots;
    }

private:
    std::string Where(const SceneObject& object) const { return mFile + ": " + object.Path(); }

    void AddObject(const DataNode& data, const Ref<Transform>& parent) {
        const auto name = data.Member("name");
        const Ref<SceneObject> object = SceneObject::MakeTemplate(name ? name->Text() : "Object");
        if (parent) {
            // The parent is still a template, so this attaches the child without waking it.
            Scene::Add(object, parent);
        } else {
            // Noted before the members are read, so that Build can destroy the object if one of
            // them fails.
            mRoots.push_back(object);
        }
        // Wraps the same JSON again under the object's own path, which is complete only now that
        // the parent is set.
        for (const auto& [member, value] : DataNode(data.Json(), Where(*object), mNoLinks).Members()) {
            ReadMember(*object, member, value);
        }
    }

    void ReadMember(SceneObject& object, const std::string& member, const DataNode& value) {
        if (member == "active") {
            object.SetActive(value.Bool());
        } else if (member == "layer") {
            object.SetLayer(static_cast<int>(value.Integer()));
        } else if (member == "tag") {
            object.SetTag(value.Text());
        } else if (member == "transform") {
            Place(*object.GetTransform(), value);
        } else if (member == "components") {
            for (const auto& [className, fields] : value.Members()) {
                // The suffix merely keeps keys apart, so that an object can have several
                // components of one class. It is dropped here, so the "#2" in a reference counts
                // components by order, not by the suffix of their key.
                AddComponent(object, className.substr(0, className.find('#')), fields);
            }
        } else if (member == "children") {
            for (const DataNode& child : value.Items()) {
                AddObject(child, object.GetTransform());
            }
        } else if (member != "name") {
            // Rejects misspelt members instead of passing over them; "name" is let through because
            // AddObject has already read it.
            value.Fail("an object has no such member");
        }
    }

    void AddComponent(SceneObject& object, const std::string& className, const DataNode& fields) {
        const TypeInfo* type = TypeInfo::Find(className);
        if (!type) {
            fields.Fail("no such class is registered");
        }
        try {
            // Stores a pointer to the fields, not a copy: the JSON must stay unchanged in place
            // until the second pass.
            mComponents.emplace_back(object.AddComponent(*type), &fields.Json());
        } catch (const std::logic_error& error) {
            // Turns a refusal by AddComponent into an error that names the place in the file.
            fields.Fail(error.what());
        }
    }

    const std::string& mFile;
    const AssetLookup& mAssets;
    std::vector<Ref<SceneObject>> mRoots;
    std::vector<std::pair<Ref<Component>, const Json*>> mComponents;
    // Used in the first pass, before references to objects can be resolved. Must stay declared
    // after mRoots and mAssets, because members are initialised in the order of declaration.
    const Links mNoLinks{nullptr, mRoots, mAssets};
};

}  // namespace

Ref<SceneObject> SceneData::BuildTemplate(const Json& object, const std::string& file,
                                          const AssetLookup& assets) {
    // A single object adds exactly one root, so front() exists whenever Build returns.
    return Builder(file, assets).Build(object, false).front();
}

std::vector<Ref<SceneObject>> SceneData::BuildScene(const Json& objects, const std::string& file,
                                                    const AssetLookup& assets) {
    return Builder(file, assets).Build(objects, true);
}

Ref<Asset> SceneData::BuildAsset(const Json& asset, const std::string& file, const AssetLookup& assets) {
    const std::vector<Ref<SceneObject>> noRoots;
    // With no origin and no roots, a reference in an asset can lead to other content but not to an
    // object.
    const Links links(nullptr, noRoots, assets);
    const DataNode top(asset, file, links);
    const auto className = top.Member("class");
    const TypeInfo* type = className ? TypeInfo::Find(className->Text()) : nullptr;
    Owned<Object> object(type && type->create ? type->create() : nullptr);
    // A missing or unknown class, one that cannot be created and one that is not an asset all end
    // here.
    if (!object.AsRef().As<Asset>()) {
        top.Fail("\"class\" must name a registered asset class");
    }
    // Works on a copy without "class", which chooses the type and is not one of its fields.
    Json fields = asset;
    fields.erase("class");
    type->Read(InstanceOf(*object), {fields, file, links});
    // Ownership is given up only after all fields have been read; until then `object` keeps it,
    // also when Read throws.
    return object.Release().As<Asset>();
}

}  // namespace engine
