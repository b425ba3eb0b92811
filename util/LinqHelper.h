#pragma once
// List operations without per-call allocation: most fill a container the caller passes in (cleared
// first, then returned), so a caller can keep one buffer for the life of a screen or a board.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zorvo::Linq {

struct LinqHelper {
    template <class T, class Action>
    static void Foreach(const std::vector<T>& items, Action&& action) {
        for (const T& item : items) action(item);
    }

    template <class T, class Func>
    static std::vector<T>& Where(const std::vector<T>& items, std::vector<T>& results, Func&& func) {
        results.clear();
        for (const T& item : items) {
            if (func(item)) results.push_back(item);
        }
        return results;
    }
    template <class T, class Func>
    static std::vector<T> Where(const std::vector<T>& items, Func&& func) {
        std::vector<T> results;
        Where(items, results, func);
        return results;
    }

    template <class T, class R, class Func>
    static std::vector<R>& Select(const std::vector<T>& items, std::vector<R>& results, Func&& func) {
        results.clear();
        results.reserve(items.size());
        for (const T& item : items) results.push_back(func(item));
        return results;
    }
    template <class T, class Func>
    static auto Select(const std::vector<T>& items, Func&& func) {
        std::vector<std::decay_t<decltype(func(items.front()))>> results;
        Select(items, results, func);
        return results;
    }

    template <class Source, class T>
    static std::vector<T>& ToList(const Source& source, std::vector<T>& results) {
        results.clear();
        for (const auto& item : source) results.push_back(item);
        return results;
    }

    // Throws std::invalid_argument on a repeated key; the items before it stay in the dictionary.
    template <class T, class Dictionary, class KeySelector>
    static Dictionary& ToDictionary(const std::vector<T>& items, Dictionary& dictionary, KeySelector&& keySelector) {
        dictionary.clear();
        for (const T& item : items) {
            if (!dictionary.emplace(keySelector(item), item).second) {
                throw std::invalid_argument("ToDictionary: an item has the same key as an earlier one");
            }
        }
        return dictionary;
    }

    template <class T, class Acc, class Accumulator>
    static Acc Aggregate(const std::vector<T>& items, Acc seed, Accumulator&& accumulator) {
        for (const T& item : items) seed = accumulator(std::move(seed), item);
        return seed;
    }

    template <class T, class Func>
    static bool All(const std::vector<T>& items, Func&& func) {
        for (const T& item : items) {
            if (!func(item)) return false;
        }
        return true;
    }

    template <class T, class Func>
    static bool Any(const std::vector<T>& items, Func&& func) {
        for (const T& item : items) {
            if (func(item)) return true;
        }
        return false;
    }

    template <class T, class Func>
    static int FindIndex(const std::vector<T>& items, Func&& func) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (func(items[i])) return static_cast<int>(i);
        }
        return -1;
    }

    // The first passing item, or nullptr.
    template <class List, class Func>
    static auto Find(List& items, Func&& func) -> decltype(&items[0]) {
        for (auto& item : items) {
            if (func(item)) return &item;
        }
        return nullptr;
    }

    // These need a non-empty list; an empty one throws std::out_of_range rather than reading past the end.
    template <class List>
    static auto First(List& items) -> decltype(items[0]) {
        RequireNotEmpty(items.empty(), "First");
        return items[0];
    }
    template <class List>
    static auto Last(List& items) -> decltype(items[0]) {
        RequireNotEmpty(items.empty(), "Last");
        return items[items.size() - 1];
    }

    // Smallest / largest key, starting from the key of item 0; the key type (int or float) is the
    // function's result type.
    template <class T, class Func>
    static auto Min(const std::vector<T>& items, Func&& func) {
        RequireNotEmpty(items.empty(), "Min");
        auto best = func(items[0]);
        for (const T& item : items) {
            auto key = func(item);
            if (key < best) best = key;
        }
        return best;
    }
    template <class T, class Func>
    static auto Max(const std::vector<T>& items, Func&& func) {
        RequireNotEmpty(items.empty(), "Max");
        auto best = func(items[0]);
        for (const T& item : items) {
            auto key = func(item);
            if (key > best) best = key;
        }
        return best;
    }

    template <class T, class Func>
    static float Sum(const std::vector<T>& items, Func&& func) {
        float sum = 0;
        for (const T& item : items) sum += static_cast<float>(func(item));
        return sum;
    }

    // Sorts in place by ascending float key: each position takes the smallest key of the rest by
    // swapping. Equal keys are never swapped with each other directly, yet their order is not kept.
    template <class T, class Func>
    static std::vector<T>& OrderBy(std::vector<T>& items, Func&& func) {
        using std::swap;
        for (std::size_t i = 0; i < items.size(); ++i) {
            float a = static_cast<float>(func(items[i]));
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (a > static_cast<float>(func(items[j]))) {
                    swap(items[i], items[j]);
                    a = static_cast<float>(func(items[i]));
                }
            }
        }
        return items;
    }

private:
    static void RequireNotEmpty(bool empty, const char* operation) {
        if (empty) throw std::out_of_range(std::string("LinqHelper::") + operation + " of an empty list");
    }
};

}  // namespace Zorvo::Linq
