#pragma once
// The seeded generator of the puzzle: every random choice of a level's board is drawn from one of
// these, seeded with the level number, so the same level deals the same board everywhere.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "util/SubtractiveRandom.h"

namespace Zorvo {

class RandomPro {
public:
    // Seeded from the clock.
    RandomPro() = default;
    explicit RandomPro(int32_t seed) : m_RNG(seed) {}

    bool BinaryChoice() { return m_RNG.Next(0, 2) == 1; }
    // Both ends included; throws std::out_of_range when min > max.
    int RangeFromTo(int min, int max);
    // max excluded; min when both are equal (still one draw); throws std::out_of_range when min > max.
    int Range(int min, int max) { return m_RNG.Next(min, max); }
    float Range(float min, float max);

    // One element, or nullptr for an empty list (the draw is still taken, as for any other count).
    template <class List>
    auto Sample(List& list) -> decltype(&list[0]) {
        int i = Range(0, static_cast<int>(list.size()));
        return list.empty() ? nullptr : &list[static_cast<std::size_t>(i)];
    }

    template <class List>
    void Shuffle(List& list) {
        ShuffleWith(m_RNG, list);
    }

    // Three draws in x, y, z order, each mapped to 2r - 1: a point in the cube from -1 to 1.
    engine::Vec3 InsideUnitSphere();

    // An index chosen with probability proportional to its weight (one draw).
    int WeightRandom(std::span<const float> listWeight);

    // The key-value pair at the position picked from the values in enumeration order; none for an empty
    // container. Works with any container of pairs (a map, or a vector of pairs in insertion order).
    template <class Dictionary>
    auto WeightRandom(const Dictionary& dictWeight)
        -> std::optional<std::pair<std::remove_const_t<typename Dictionary::value_type::first_type>, float>> {
        m_weightScratch.clear();
        for (const auto& entry : dictWeight) m_weightScratch.push_back(entry.second);
        int index = WeightRandom(std::span<const float>(m_weightScratch));
        if (dictWeight.empty()) return std::nullopt;
        auto it = dictWeight.begin();
        std::advance(it, index);
        return std::pair<std::remove_const_t<typename Dictionary::value_type::first_type>, float>(it->first,
                                                                                                  it->second);
    }

    // A random element passing the filter, or nullptr when none does. The elements are tested in a
    // shuffled index order, so an empty or one-element list costs no draw.
    template <class List, class Filter>
    auto SampleWhere(List& list, Filter&& filter) -> decltype(&list[0]) {
        m_ListIndex.clear();
        for (std::size_t i = 0; i < list.size(); ++i) m_ListIndex.push_back(static_cast<int>(i));
        Shuffle(m_ListIndex);
        for (int i : m_ListIndex) {
            auto& item = list[static_cast<std::size_t>(i)];
            if (filter(item)) return &item;
        }
        return nullptr;
    }

    SubtractiveRandom& generator() { return m_RNG; }

private:
    SubtractiveRandom m_RNG;
    std::vector<int> m_ListIndex;
    std::vector<float> m_weightScratch;
};

}  // namespace Zorvo
