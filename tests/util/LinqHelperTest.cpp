/*
 * Runs the list helpers over one small shared list and compares them with results worked out by
 * hand. Helpers that are given a container empty it, fill it and return that same container, so a
 * caller can reuse a buffer; the shorter forms return a new vector. A search without a hit answers
 * -1 or null, whereas Last and Min throw on an empty list.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "util/LinqHelper.h"

using Zorvo::Linq::LinqHelper;

namespace {
// Mixed signs and no order let filters, squares and negated keys give telling results. Being
// const, it also requires helpers that read without changing the list.
const std::vector<int> kItems{5, -2, 8, 3};
}

TEST(LinqHelper, FillingOperationsClearReuseAndReturnTheGivenContainer) {
    // Holds more values than kItems has, so leftovers would show if the container were overwritten
    // without being cleared.
    std::vector<int> ints{99, 98, 97, 96, 95};
    // Comparing addresses proves that the given container itself comes back and not a copy.
    EXPECT_EQ(&LinqHelper::Where(kItems, ints, [](int v) { return v > 0; }), &ints);
    EXPECT_EQ(ints, (std::vector<int>{5, 8, 3}));

    std::vector<std::string> texts{"stale"};
    EXPECT_EQ(&LinqHelper::Select(kItems, texts, [](int v) { return std::to_string(v); }), &texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "-2", "8", "3"}));

    EXPECT_EQ(&LinqHelper::ToList(std::set<int>{2, 1}, ints), &ints);
    EXPECT_EQ(ints, (std::vector<int>{1, 2}));

    std::map<int, int> dict{{100, 100}};
    // The function supplies the key and the item itself becomes the value, so 5 is stored under
    // 50. The old entry 100 must be gone.
    EXPECT_EQ(&LinqHelper::ToDictionary(kItems, dict, [](int v) { return v * 10; }), &dict);
    EXPECT_EQ(dict, (std::map<int, int>{{-20, -2}, {30, 3}, {50, 5}, {80, 8}}));

    EXPECT_EQ(LinqHelper::Where(kItems, [](int v) { return v < 0; }), (std::vector<int>{-2}));
    EXPECT_EQ(LinqHelper::Select(kItems, [](int v) { return v * 0.5f; }), (std::vector<float>{2.5f, -1, 4, 1.5f}));
}

TEST(LinqHelper, ToDictionaryRejectsARepeatedKey) {
    std::map<int, int> dict;
    // The keys come out as 1, 0, 0: the third item, 8, already repeats the key of -2, and the call
    // throws instead of overwriting.
    EXPECT_THROW(LinqHelper::ToDictionary(kItems, dict, [](int v) { return v % 2; }), std::invalid_argument);
}

TEST(LinqHelper, QueriesOnEmptyAndFilledLists) {
    const std::vector<int> none;
    auto positive = [](int v) { return v > 0; };
    auto big = [](int v) { return v > 100; };
    EXPECT_TRUE(LinqHelper::All(none, big));
    EXPECT_FALSE(LinqHelper::Any(none, positive));
    EXPECT_FALSE(LinqHelper::All(kItems, positive));
    EXPECT_TRUE(LinqHelper::Any(kItems, positive));
    EXPECT_EQ(LinqHelper::FindIndex(kItems, big), -1);
    EXPECT_EQ(LinqHelper::FindIndex(kItems, [](int v) { return v < 0; }), 1);
    EXPECT_EQ(LinqHelper::Find(kItems, big), nullptr);
    // The result points into the list, so it is valid only while the list keeps its elements in
    // place. The first item, 5, fails the strict comparison, which leaves 8 at index 2.
    EXPECT_EQ(LinqHelper::Find(kItems, [](int v) { return v > 5; }), &kItems[2]);
    EXPECT_EQ(LinqHelper::First(kItems), 5);
    EXPECT_EQ(LinqHelper::Last(kItems), 3);
    EXPECT_THROW(LinqHelper::Last(none), std::out_of_range);
    EXPECT_THROW(LinqHelper::Min(none, [](int v) { return v; }), std::out_of_range);
}

TEST(LinqHelper, FoldsAndKeys) {
    std::vector<int> seen;
    LinqHelper::Foreach(kItems, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, kItems);
    // The fold starts from "s" and appends from left to right; the minus sign belongs to -2.
    EXPECT_EQ(LinqHelper::Aggregate(kItems, std::string("s"),
                                    [](std::string acc, int v) { return acc + std::to_string(v); }),
              "s5-283");
    // Min and Max return the key, not the item: -2 gives the smallest square, 4, and the largest
    // negation, 2.
    EXPECT_EQ(LinqHelper::Min(kItems, [](int v) { return v * v; }), 4);
    EXPECT_EQ(LinqHelper::Max(kItems, [](int v) { return -v; }), 2);
    EXPECT_FLOAT_EQ(LinqHelper::Max(kItems, [](int v) { return v * 0.5f; }), 4.0f);
    EXPECT_FLOAT_EQ(LinqHelper::Sum(kItems, [](int v) { return v * 0.5f; }), 7.0f);
    std::vector<int> mutableItems{1, 2};
    LinqHelper::Last(mutableItems) = 7;
    EXPECT_EQ(mutableItems[1], 7);
}

TEST(LinqHelper, OrderBySortsInPlaceWithoutKeepingEqualKeysInOrder) {
    using Tagged = std::pair<float, char>;
    auto key = [](const Tagged& t) { return t.first; };
    struct Case {
        std::vector<Tagged> items, expected;
    };
    // In the first case the equal keys of a and b change places. The exact order is expected, so a
    // stable sort would fail here.
    const Case cases[] = {
        {{{2, 'a'}, {2, 'b'}, {1, 'c'}}, {{1, 'c'}, {2, 'b'}, {2, 'a'}}},
        {{{3, 'a'}, {-1, 'b'}, {2, 'c'}, {0, 'd'}}, {{-1, 'b'}, {0, 'd'}, {2, 'c'}, {3, 'a'}}},
        {{}, {}},
    };
    for (Case c : cases) {
        EXPECT_EQ(&LinqHelper::OrderBy(c.items, key), &c.items);
        EXPECT_EQ(c.items, c.expected);
    }
}
