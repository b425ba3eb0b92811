#pragma once
// A dictionary of dictionaries: [key1] makes the inner one on first use; ContainsKey never makes.
#include <unordered_map>

namespace Zorvo {

template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.count(key2) != 0;
    }
};

}  // namespace Zorvo
