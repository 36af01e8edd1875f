// The dictionary and set that flatten into arrays for serialisation and rebuild from them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/save/SerializableDictionary.h"
#include "framework/save/SerializableHashSet.h"

namespace {

using nlohmann::json;
using orvo::SerializableDictionary;
using orvo::SerializableDictionaryStorage;
using orvo::SerializableHashSet;

using Dict = SerializableDictionary<std::string, int>;
using ListStorage = SerializableDictionaryStorage<std::vector<int>>;
using ListDict = SerializableDictionary<int, std::vector<int>, ListStorage>;

// Exercises two containers that turn into plain arrays and back. OnBeforeSerialize fills the
// optional arrays from the live entries; OnAfterDeserialize rebuilds the entries from them and
// then empties the optionals, so an array that is present means a rebuild is still pending. The
// JSON conversions go through the same array form but leave the source object's own arrays unset.
// The remaining tests pin down the container contracts, above all how repeated keys and elements
// are treated.
TEST(SerializableDictionary, FlattensInEnumerationOrderAndRebuilds) {
    Dict dict;
    dict.Add("a", 1);
    dict.Add("b", 2);
    dict["c"] = 3;
    dict.OnBeforeSerialize();
    ASSERT_TRUE(dict.m_keys && dict.m_values);
    std::vector<std::string> order;
    for (const auto& [key, value] : dict) order.push_back(key);
    EXPECT_EQ(*dict.m_keys, order);
    // Keys and values are matched by index alone, so the two arrays have to follow the same order.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ((*dict.m_values)[i], dict.At(order[i]));

    // Clearing first shows that the arrays alone carry the three entries back.
    dict.Clear();
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.Count(), 3u);
    EXPECT_EQ(dict.At("b"), 2);
    EXPECT_FALSE(dict.m_keys.has_value());
    EXPECT_FALSE(dict.m_values.has_value());
}

TEST(SerializableDictionary, ArraysOfDifferentLengthsLeaveTheDictionaryAndTheArrays) {
    Dict dict;
    dict.Add("kept", 1);
    // Two keys against one value cannot be paired, so the rebuild does nothing: the old entry
    // stays, and the arrays are kept as they would not be after a successful rebuild.
    dict.m_keys = std::vector<std::string>{"x", "y"};
    dict.m_values = std::vector<int>{1};
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.Count(), 1u);
    EXPECT_TRUE(dict.ContainsKey("kept"));
    EXPECT_TRUE(dict.m_keys.has_value());
    EXPECT_TRUE(dict.m_values.has_value());
    // One array missing: untouched as well.
    dict.m_values.reset();
    dict.OnAfterDeserialize();
    EXPECT_TRUE(dict.ContainsKey("kept"));
}

TEST(SerializableDictionary, ARepeatedKeyKeepsTheLaterValue) {
    Dict dict;
    // The pairs are applied in order: k gets 1, other gets 2, then k is overwritten with 3. Three
    // pairs leave two entries and no exception, unlike Add with a key that exists.
    dict.m_keys = std::vector<std::string>{"k", "other", "k"};
    dict.m_values = std::vector<int>{1, 2, 3};
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.Count(), 2u);
    EXPECT_EQ(dict.At("k"), 3);
}

TEST(SerializableDictionary, AnEmptyDictionaryMakesTwoEmptyArraysAndComesBackEmpty) {
    Dict dict;
    dict.OnBeforeSerialize();
    // This tests that the optionals are set, not that they hold elements: an empty dictionary
    // gives present, empty arrays, which differ from missing ones.
    ASSERT_TRUE(dict.m_keys && dict.m_values);
    EXPECT_TRUE(dict.m_keys->empty());
    EXPECT_TRUE(dict.m_values->empty());
    json j = dict;
    EXPECT_EQ(j, json::parse(R"({"m_keys": [], "m_values": []})"));
    Dict back = j.get<Dict>();
    EXPECT_EQ(back.Count(), 0u);
}

TEST(SerializableDictionary, TheJsonFormRoundTrips) {
    Dict dict;
    dict.Add("one", 1);
    dict.Add("two", 2);
    json j = dict;
    EXPECT_EQ(j.at("m_keys").size(), 2u);
    Dict back = j.get<Dict>();
    EXPECT_EQ(back.Dictionary(), dict.Dictionary());
    // The source was not flattened by writing it.
    EXPECT_FALSE(dict.m_keys.has_value());
}

// The library converts a number to an int unchecked, which is undefined beyond the int's range.
TEST(SerializableDictionary, NumbersBeyondTheValueTypeAreAnError) {
    // Each number is valid JSON but no int: 1e40 is a huge floating-point value, -3000000000 lies
    // below the lowest int, -2147483648, and the last is the largest unsigned 64-bit number. They
    // reach the check as different JSON number kinds.
    const char* texts[] = {
        R"({"m_keys": ["a"], "m_values": [1e40]})",
        R"({"m_keys": ["a"], "m_values": [-3000000000]})",
        R"({"m_keys": ["a"], "m_values": [18446744073709551615]})",
    };
    for (const char* text : texts) EXPECT_THROW(json::parse(text).get<Dict>(), json::out_of_range) << text;
    // The check also has to reach numbers inside a boxed list, here the second element after a
    // valid 1.
    EXPECT_THROW(json::parse(R"({"m_keys": [1], "m_values": [{"data": [1, 1e40]}]})").get<ListDict>(),
                 json::out_of_range);
    // 4294967296 is 2 to the power of 32; cut down to 32 bits it would turn into a plausible 0, so
    // it has to be refused instead.
    EXPECT_THROW(json::parse(R"({"m_keys": [4294967296]})").get<SerializableHashSet<int>>(), json::out_of_range);
    // In range, a number with a fraction still becomes its whole part, as before.
    Dict fine = json::parse(R"({"m_keys": ["a", "b"], "m_values": [2147483647, 2.5]})").get<Dict>();
    // The largest int is itself still in range; the limit is inclusive.
    EXPECT_EQ(fine.At("a"), 2147483647);
    EXPECT_EQ(fine.At("b"), 2);
}

TEST(SerializableDictionary, BoxedValuesGoThroughTheirStorage) {
    ListDict dict;
    dict.Add(1, {1, 2});
    dict.Add(2, {});
    dict.OnBeforeSerialize();
    ASSERT_TRUE(dict.m_values);
    // Each list is wrapped in a storage object with a data member, so the JSON holds an array of
    // objects and not an array of arrays. Key and box are again matched by index.
    for (size_t i = 0; i < dict.m_keys->size(); ++i) EXPECT_EQ((*dict.m_values)[i].data, dict.At((*dict.m_keys)[i]));
    json j = dict;
    EXPECT_TRUE(j.at("m_values").at(0).contains("data"));
    ListDict back = j.get<ListDict>();
    EXPECT_EQ(back.At(1), (std::vector<int>{1, 2}));
    // An empty list is a value like any other, so key 2 has to come back with it and not be
    // dropped.
    EXPECT_TRUE(back.At(2).empty());
}

TEST(SerializableDictionary, TheDictionaryContract) {
    Dict dict(Dict::Map{{"a", 1}});
    // Add refuses a key that exists, whereas assigning through the index operator or copying pairs
    // in overwrites.
    EXPECT_THROW(dict.Add("a", 2), std::invalid_argument);
    int value = 0;
    EXPECT_TRUE(dict.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(dict.TryGetValue("b", value));
    // The pair forms of Contains and Remove need both key and value to match: {"a", 2} is neither
    // found nor removed while a holds 1.
    EXPECT_TRUE(dict.Contains({"a", 1}));
    EXPECT_FALSE(dict.Contains({"a", 2}));
    EXPECT_FALSE(dict.Remove(Dict::value_type{"a", 2}));
    EXPECT_TRUE(dict.Remove(Dict::value_type{"a", 1}));
    EXPECT_FALSE(dict.Remove("a"));
    EXPECT_FALSE(dict.IsReadOnly());
    EXPECT_FALSE(dict.IsFixedSize());
    EXPECT_THROW(dict.At("missing"), std::out_of_range);

    // x comes twice, so the later 3 replaces the 1 and two entries remain.
    dict.CopyFrom(std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 2}, {"x", 3}});
    EXPECT_EQ(dict.Count(), 2u);
    EXPECT_EQ(dict.At("x"), 3);
    // CopyTo starts at index 1 and grows the vector as needed: one element already there plus two
    // entries makes three. The comparison skips the first element and goes through a sorted map,
    // so it does not depend on the enumeration order.
    std::vector<std::pair<std::string, int>> out(1);
    dict.CopyTo(out, 1);
    ASSERT_EQ(out.size(), 3u);
    std::map<std::string, int> copied(out.begin() + 1, out.end());
    EXPECT_EQ(copied, (std::map<std::string, int>{{"x", 3}, {"y", 2}}));
    EXPECT_EQ(dict.Keys().size(), 2u);
    EXPECT_EQ(dict.Values().size(), 2u);
}

TEST(SerializableHashSet, FlattensAndRebuilds) {
    SerializableHashSet<int> set;
    set.Add(3);
    set.Add(1);
    // Adding an element that is present returns false and leaves the set as it was.
    EXPECT_FALSE(set.Add(3));
    set.OnBeforeSerialize();
    ASSERT_TRUE(set.m_keys);
    EXPECT_EQ(set.m_keys->size(), 2u);
    set.Clear();
    set.OnAfterDeserialize();
    EXPECT_TRUE(set.Contains(1) && set.Contains(3));
    EXPECT_FALSE(set.m_keys.has_value());
    // Without the array nothing changes.
    set.OnAfterDeserialize();
    EXPECT_EQ(set.Count(), 2u);

    json j = set;
    SerializableHashSet<int> back = j.get<SerializableHashSet<int>>();
    EXPECT_TRUE(back.SetEquals(std::vector<int>{1, 3}));
    // The set holds 1 and 3 at this point. The rebuild replaces them and folds the repeated 5,
    // leaving exactly 5 and 6.
    set.m_keys = std::vector<int>{5, 5, 6};
    set.OnAfterDeserialize();
    EXPECT_TRUE(set.SetEquals(std::vector<int>{5, 6}));
}

TEST(SerializableHashSet, TheSetContract) {
    using Ints = std::vector<int>;
    SerializableHashSet<int> set;
    set.CopyFrom(Ints{1, 2, 3});
    // The argument counts as a set, so its repeated 3 adds nothing: {1, 2, 3, 3} equals this set,
    // which makes it a subset but not a proper one. Only the extra 4 below makes it proper.
    EXPECT_TRUE(set.IsSubsetOf(Ints{1, 2, 3, 3}));
    EXPECT_FALSE(set.IsProperSubsetOf(Ints{1, 2, 3, 3}));
    EXPECT_TRUE(set.IsProperSubsetOf(Ints{1, 2, 3, 4}));
    EXPECT_TRUE(set.IsSupersetOf(Ints{1, 1, 2}));
    EXPECT_TRUE(set.IsProperSupersetOf(Ints{1, 1, 2}));
    EXPECT_FALSE(set.IsProperSupersetOf(Ints{1, 2, 3}));
    EXPECT_TRUE(set.Overlaps(Ints{9, 3}));
    EXPECT_FALSE(set.Overlaps(Ints{9}));

    // Each operation changes its object in place, so it runs on a fresh copy and the original
    // stays {1, 2, 3}.
    auto copy = set;
    copy.UnionWith(Ints{4});
    EXPECT_TRUE(copy.SetEquals(Ints{1, 2, 3, 4}));
    copy = set;
    copy.IntersectWith(Ints{2, 3, 9});
    EXPECT_TRUE(copy.SetEquals(Ints{2, 3}));
    copy = set;
    copy.ExceptWith(Ints{1});
    EXPECT_TRUE(copy.SetEquals(Ints{2, 3}));
    copy = set;
    // 3 is in both and goes, 4 is new and comes in. The second 4 must not toggle it out again, so
    // repeats have to be folded before elements are switched.
    copy.SymmetricExceptWith(Ints{3, 4, 4});
    EXPECT_TRUE(copy.SetEquals(Ints{1, 2, 4}));

    std::vector<int> out;
    set.CopyTo(out, 0);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_TRUE(set.Remove(2));
    EXPECT_FALSE(set.Remove(2));
    EXPECT_FALSE(set.IsReadOnly());
}

}  // namespace
