/*
 * Reads typed values out of a JSON tree and reports a mismatch with the path to it. Each node
 * points into the tree and to the link resolver without owning either, so both must outlive it.
 * Items, Members and Member extend the path as they descend, giving for example
 * `root.items[2].name`, and Fail puts that path in front of the problem.
 */
#include "engine/core/DataNode.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace engine {

bool DataNode::IsNull() const {
    return mJson->is_null();
}

bool DataNode::IsNumber() const {
    return mJson->is_number();
}

bool DataNode::IsText() const {
    return mJson->is_string();
}

bool DataNode::IsList() const {
    return mJson->is_array();
}

bool DataNode::Bool() const {
    Expect(mJson->is_boolean(), "true or false");
    return mJson->get<bool>();
}

long long DataNode::Integer() const {
    Expect(mJson->is_number_integer(), "a whole number");
    // The JSON library stores large positive numbers as unsigned, and get would convert them
    // without a check: 9223372036854775808 is one more than a long long holds.
    if (mJson->is_number_unsigned() && !std::in_range<long long>(mJson->get<unsigned long long>())) {
        Fail(fmt::format("{} is too large a number", mJson->dump()));
    }
    return mJson->get<long long>();
}

double DataNode::Number() const {
    Expect(IsNumber(), "a number");
    return mJson->get<double>();
}

float DataNode::Float() const {
    const double number = Number();
    // Put as a negation so that NaN, for which every comparison is false, fails as well.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        Fail(fmt::format("{} is too large a number", mJson->dump()));
    }
    return static_cast<float>(number);
}

const std::string& DataNode::Text() const {
    Expect(IsText(), "a text");
    // Refers to the string inside the tree, so it is valid only while the tree lives unchanged.
    return mJson->get_ref<const std::string&>();
}

std::vector<DataNode> DataNode::Items() const {
    Expect(IsList(), "a list");
    std::vector<DataNode> items;
    items.reserve(mJson->size());
    for (const auto& item : *mJson) {
        // The count of items so far is the index of this one, from 0.
        items.emplace_back(item, fmt::format("{}[{}]", mWhere, items.size()), *mLinks);
    }
    return items;
}

std::vector<std::pair<std::string, DataNode>> DataNode::Members() const {
    Expect(mJson->is_object(), "an object");
    std::vector<std::pair<std::string, DataNode>> members;
    members.reserve(mJson->size());
    for (auto member = mJson->begin(); member != mJson->end(); ++member) {
        members.emplace_back(member.key(), DataNode(*member, mWhere + '.' + member.key(), *mLinks));
    }
    return members;
}

std::optional<DataNode> DataNode::Member(const std::string& name) const {
    Expect(mJson->is_object(), "an object");
    const auto found = mJson->find(name);
    if (found == mJson->end()) {
        // Only an absent member ends here; one that is present but null gives a node whose IsNull
        // is true.
        return std::nullopt;
    }
    return DataNode(*found, mWhere + '.' + name, *mLinks);
}

Ref<Object> DataNode::Link(const WantedClass& wanted) const {
    if (IsNull()) {
        return nullptr;
    }
    const std::string& reference = Text();
    // The resolver doesn't know where the reference stands, so its error is thrown again as a
    // DataError with this node's path.
    try {
        return mLinks->Resolve(reference, wanted);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void DataNode::Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}: {}", mWhere, problem));
}

void DataNode::Expect(bool isRightKind, std::string_view kind) const {
    if (!isRightKind) {
        Fail(fmt::format("expected {}, found {}", kind, mJson->type_name()));
    }
}

}  // namespace engine
