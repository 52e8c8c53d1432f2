#include "engine/core/Values.h"

#include <fmt/format.h>

namespace engine {
namespace {

/// Reads between `fewest` and N numbers into the first components of `vector`.
template <int N>
void ReadVector(glm::vec<N, float>& vector, const DataNode& node, std::size_t fewest = N) {
    if (node.IsNumber()) {
        vector = glm::vec<N, float>(node.Float());
        return;
    }
    const std::vector<DataNode> items = node.Items();
    if (items.size() < fewest || items.size() > N) {
        node.Fail(fmt::format("expected {} numbers", N));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        vector[static_cast<int>(i)] = items[i].Float();
    }
}

float Slope(const Curve::Key& from, const Curve::Key& to) {
    return from.time == to.time ? 0 : (to.value - from.value) / (to.time - from.time);
}

std::vector<Curve::Key> ReadKeys(const DataNode& node) {
    const std::vector<DataNode> items = node.Items();
    std::vector<Curve::Key> keys;
    for (const DataNode& item : items) {
        Vec4 numbers(0);
        ReadVector(numbers, item, 2);
        keys.push_back({numbers.x, numbers.y, numbers.z, numbers.w});
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (items[i].Items().size() == 2) {
            keys[i].inSlope = i > 0 ? Slope(keys[i - 1], keys[i]) : 0;
            keys[i].outSlope = i + 1 < keys.size() ? Slope(keys[i], keys[i + 1]) : 0;
        }
    }
    return keys;
}

/// The target's path and the method's name.
std::pair<std::string, std::string> ReadCall(const DataNode& node) {
    if (node.IsText()) {
        const std::size_t colon = node.Text().rfind(':');
        if (colon == std::string::npos) {
            node.Fail("expected \"path:Method\"");
        }
        return {node.Text().substr(0, colon), node.Text().substr(colon + 1)};
    }
    std::pair<std::string, std::string> call{".", ""};
    for (const auto& [name, value] : node.Members()) {
        if (name == "target") {
            call.first = value.Text();
        } else if (name == "method") {
            call.second = value.Text();
        } else if (name != "argument") {
            value.Fail("a binding has only a target, a method and an argument");
        }
    }
    return call;
}

EventBinding ReadBinding(const DataNode& node) {
    const auto [target, method] = ReadCall(node);
    EventBinding binding;
    try {
        std::tie(binding.target, binding.method) = node.Links().ResolveMethod(target, method);
    } catch (const std::exception& error) {
        node.Fail(error.what());
    }
    if (const auto argument = node.IsText() ? std::nullopt : node.Member("argument")) {
        if (!binding.method->readArgument) {
            argument->Fail(method + " takes no such argument");
        }
        binding.argument = binding.method->readArgument(*argument);
    }
    return binding;
}

}  // namespace

void ReadValue(bool& value, const DataNode& node) {
    value = node.Bool();
}

void ReadValue(std::string& value, const DataNode& node) {
    value = node.Text();
}

void ReadValue(Vec2& value, const DataNode& node) {
    ReadVector(value, node);
}

void ReadValue(Vec3& value, const DataNode& node) {
    ReadVector(value, node, 2);
}

void ReadValue(Vec4& value, const DataNode& node) {
    ReadVector(value, node);
}

void ReadValue(Rect& value, const DataNode& node) {
    Vec4 numbers(0);
    ReadVector(numbers, node);
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void ReadValue(Color& value, const DataNode& node) {
    if (!node.IsText()) {
        Vec4 channels(1);
        ReadVector(channels, node, 3);
        value = {channels.r, channels.g, channels.b, channels.a};
    } else if (const auto parsed = Color::Parse(node.Text())) {
        value = *parsed;
    } else {
        node.Fail(fmt::format("\"{}\" is no colour", node.Text()));
    }
}

void ReadValue(Color32& value, const DataNode& node) {
    Color color;
    ReadValue(color, node);
    value = Color32::From(color);
}

void ReadValue(Curve& value, const DataNode& node) {
    if (!node.IsText()) {
        value = Curve(ReadKeys(node));
    } else if (const auto named = Curve::Named(node.Text())) {
        value = *named;
    } else {
        node.Fail(fmt::format("there is no curve \"{}\"", node.Text()));
    }
}

void ReadValue(EventBase& value, const DataNode& node) {
    std::vector<EventBinding> bindings;
    for (const DataNode& item : node.IsList() ? node.Items() : std::vector{node}) {
        bindings.push_back(ReadBinding(item));
    }
    value.SetBindings(std::move(bindings));
}

namespace detail {

long long ReadEnum(const DataNode& node, std::span<const EnumEntry> entries) {
    if (node.IsNumber()) {
        return node.Integer();
    }
    std::vector<std::string_view> names;
    for (const EnumEntry& entry : entries) {
        if (entry.name == node.Text()) {
            return entry.value;
        }
        names.push_back(entry.name);
    }
    node.Fail(fmt::format("\"{}\" is not one of {}", node.Text(), fmt::join(names, ", ")));
}

Ref<Object> Remapped(const Ref<Object>& original, const CloneMap& clones) {
    const auto found = clones.find(original.Get());
    return found == clones.end() ? original : Ref<Object>(found->second);
}

void CopyBindings(const EventBase& from, EventBase& to, const CloneMap& clones) {
    std::vector<EventBinding> bindings = from.Bindings();
    for (EventBinding& binding : bindings) {
        binding.target = Remapped(binding.target, clones);
        if (binding.argument.Holds<Ref<Object>>()) {
            binding.argument = Remapped(binding.argument.As<Ref<Object>>(), clones);
        }
    }
    to.SetBindings(std::move(bindings));
}

}  // namespace detail
}  // namespace engine
