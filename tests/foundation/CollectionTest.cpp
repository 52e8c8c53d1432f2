/*
 * Pins down how helpers for lists, maps, random draws, keys and field reflection behave at their
 * limits, such as empty, absent or exhausted input. Some of them throw on bad input while others
 * return an empty result, and callers depend on which does which. The tests stand alone; two that
 * draw random values seed the generator first so that their draws repeat.
 */
#include <set>

#include "engine/core/OrderedMap.h"
#include "foundation/ReflectionUtilities.h"
#include "foundation/Utilities.h"
#include "foundation/collections/CardUtilities.h"
#include "foundation/collections/DictionaryExtensionMethods.h"
#include "support/EngineTest.h"

namespace QuivaneGames {
namespace {

using Lists = ListExtensionMethods;
using Maps = DictionaryExtensionMethods;
using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

TEST(Lists, StayInsideTheirBounds) {
    std::vector<int> list{1, 2, 3};
    const std::vector<int> empty;
    // Merge leaves its first argument alone: the items come from 1, 2, 3, 4, while the list still
    // has three for the checks that follow.
    EXPECT_THAT(Lists::GetItems(Lists::Merge(list, {4}), 2, 2), ElementsAre(3, 4));
    EXPECT_EQ(Lists::NextIndex(list, 2), 0);
    EXPECT_EQ(Lists::PreviousIndex(list, 0), 2);
    EXPECT_THROW(Lists::GetItems(list, -1, 2), std::out_of_range);
    EXPECT_THROW(Lists::Last(empty), std::out_of_range);
    EXPECT_THROW(Lists::Random(empty), InvalidDataError);
    EXPECT_THROW(Lists::GetRandomItems(empty, 1), InvalidDataError);

    // The index 3 is one past the end, so nothing is removed and the result is false. Removing the
    // first item and adding a default one then gives 2, 3, 0.
    EXPECT_FALSE(ArrayHelper::DeleteArrayElement(list, 3));
    EXPECT_TRUE(ArrayHelper::DeleteArrayElement(list, 0));
    ArrayHelper::AddArrayElement(list);
    // The separator follows each item, the last one too. An empty list gives no text at all
    // instead of an empty one.
    EXPECT_EQ(Lists::Printable(list, ','), "2,3,0,");
    EXPECT_FALSE(Lists::Printable(empty));
}

TEST(Lists, MayBeAbsent) {
    std::optional<std::vector<int>> absent;
    Lists::ClearAll(absent);
    ArrayExtensionMethods::Shuffle(absent);
    EXPECT_TRUE(Lists::IsNullOrEmpty(absent));
    EXPECT_FALSE(Lists::ContainsItem(absent, 1));
    // Two absent lists count as equal, yet they have no element in common.
    EXPECT_TRUE(Lists::CompareTo(absent, absent));
    EXPECT_FALSE(Lists::HasCommonElements(absent, absent));
    // A list that holds a null reference does not count as containing null.
    EXPECT_FALSE(ArrayExtensionMethods::Contains(std::vector<engine::Ref<engine::Object>>(1),
                                                 engine::Ref<engine::Object>()));
}

TEST(Lists, AShuffleReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 500; ++round) {
        // The upper end is left out, so the values are 0, 1 and 2 with 3! = 6 orders. The chance
        // that 500 fair shuffles miss one of them is below 1e-38.
        orders.insert(*RandomSequence::GetList(0, 3));
    }
    EXPECT_EQ(orders.size(), 6U);
}

TEST(Maps, AreWalkedInTheirOwnOrder) {
    engine::StringMap map{{"z", "1"}, {"a", "2"}};
    EXPECT_TRUE(Maps::ContainsKeys(map, {"a", "z"}));
    // Asking for no keys is answered with false, not with the true of an empty condition.
    EXPECT_FALSE(Maps::ContainsKeys(map, {}));
    EXPECT_EQ(Maps::KeyByValue(map, "2"), "a");
    // Reports the first map's entries that the second lacks or holds with another value, so the
    // result has "2" and not "9".
    EXPECT_THAT(Maps::AddedOrModifiedElements(map, {{"z", "1"}, {"a", "9"}}), ElementsAre(Pair("a", "2")));

    // Append stops at the key that is already there and does not undo what it did: b is in the map
    // afterwards, z keeps its value and c is missing.
    EXPECT_THROW(Maps::Append(map, {{"b", "0"}, {"z", "9"}, {"c", "4"}}), std::invalid_argument);
    EXPECT_EQ(Maps::Printable(map), "z:1\na:2\nb:0\n");
    EXPECT_EQ(Maps::SortKeysByValue(map).front().first, "b");
    Maps::AddOrUpdate(map, "z", "5");
    EXPECT_EQ(Utilities::TryReadValue(map, "z") + Utilities::TryReadValue(map, "missing"), "5");
    EXPECT_THROW(Maps::RandomValue(engine::StringMap()), std::out_of_range);
}

TEST(RandomDraws, AlwaysEnd) {
    engine::Random::Seed(1);
    EXPECT_FALSE(RandomSequence::GetList(5, 5));
    EXPECT_EQ(RandomSequence::Get(5, 5, 5), 5);
    // Asking for five of three values gives all three. With exclusions too large a request throws
    // instead, as two lines further down, where 0 and 2 are all that is left for three.
    EXPECT_THAT(*RandomSequence::GetList(0, 3, 5), UnorderedElementsAre(0, 1, 2));
    // Repeated and out-of-range exclusions are harmless: 1 and 3 go, 0 and 2 remain.
    EXPECT_THAT(*RandomSequence::GetList(0, 4, 2, {1, 1, 3, 4, -1}), UnorderedElementsAre(0, 2));
    EXPECT_THROW(RandomSequence::GetList(0, 4, 3, {1, 3}), std::invalid_argument);
    EXPECT_THROW(RandomSequence::Get(0, 1, 0), std::invalid_argument);

    using KestwoldGames::CardUtilities;
    std::vector<std::string> dealt = CardUtilities::GetRandomCards(52);
    ASSERT_EQ(std::set(dealt.begin(), dealt.end()).size(), 52U);
    // Takes one card off the list of 51 exclusions to come, so a request for five can be met with
    // this card only.
    std::erase(dealt, "H10");
    EXPECT_THAT(CardUtilities::GetRandomCards(5, dealt), ElementsAre("H10"));
}

TEST(RandomDraws, FollowTheirWeights) {
    engine::Random::Seed(1);
    std::array<int, 3> hits{};
    for (int draw = 0; draw < 4000; ++draw) {
        ++hits.at(Utilities::GetRandomIndex({0, 3, 1}));
    }
    EXPECT_EQ(hits[0], 0);
    // A weight of 1 in 4 gives 1000 of 4000 draws. The standard deviation is about 27, so 100
    // leaves ample room.
    EXPECT_NEAR(hits[2], 1000, 100);
    // Without weights the result is 0, which a caller cannot tell from a draw of the first index.
    EXPECT_EQ(Utilities::GetRandomIndex({}), 0);
}

TEST(RandomDraws, OnlyTheCachedKeyRepeats) {
    const std::string cached = Utilities::GetUniqueKey(true);
    EXPECT_THAT(cached, testing::MatchesRegex("[a-z0-9]{7}"));
    // A fresh key must not replace the cached one, which the next line asks for again.
    EXPECT_NE(Utilities::GetUniqueKey(false), cached);
    EXPECT_EQ(Utilities::GetUniqueKey(true), cached);
    EXPECT_THAT(*Utilities::GetRandomTextUpperCase(12), testing::MatchesRegex("[A-Z]{12}"));
    EXPECT_FALSE(Utilities::GetRandomTextMixedCase(0));
}

struct Counted {
    static constexpr int kLimit = 9;

    static void DescribeFields(FieldTable<Counted>& table) {
        // The selection comes from this table and not from C++ access: count is public in the
        // struct but is listed as non-public.
        table.Field("count", &Counted::count, FieldSelection::NonPublic).Constant("kLimit", &kLimit);
    }

    int count = 3;
};

struct Node : Counted {
    static void DescribeFields(FieldTable<Node>& table) {
        // Fields of the base come first, so count leads the lists and dumps of Node.
        table.Extends<Counted>()
            .Field("list", &Node::list)
            .Field("map", &Node::map)
            .Field("next", &Node::next);
    }

    std::vector<int> list{1, 2};
    engine::StringMap map{{"k", "v"}};
    const Node* next = nullptr;
};

TEST(Reflection, ListsAndDumpsFields) {
    const auto names = [](const ReflectionUtilities::Fields& fields) {
        return Lists::Printable(fields, ' ', [](const ReflectedField& field) { return field.Name; });
    };
    EXPECT_EQ(names(ReflectionUtilities::GetFields<Node>()), "count list map next ");
    EXPECT_EQ(names(ReflectionUtilities::GetFields<Counted>(FieldSelection::Public | FieldSelection::Static)),
              "kLimit kLimit ");
    EXPECT_EQ(names(ReflectionUtilities::GetConstants<Node>()), "kLimit ");
    EXPECT_EQ(ReflectionUtilities::GetInstanceValues(Counted()), "count:3 \nkLimit:9 \n");
    EXPECT_EQ(Utilities::GetMemberName<&Node::list>(), "list");

    Node node;
    // The dump of one node without its next field, used below to count how many nodes were
    // written.
    const std::string level = "\ncount:3\nlist\n\t1, 2, \nmap\n\tk:v\n";
    EXPECT_EQ(ReflectionUtilities::WriteFields(node, 0), level + "next is null\n");
    node.next = &node;
    // The node points to itself, so following next would not end by itself. Six copies, the node
    // and five repeats, show where the dump stops.
    EXPECT_EQ(ReflectionUtilities::WriteFields(node, 0).size(), 6 * level.size());
}

}  // namespace
}  // namespace QuivaneGames
