#pragma once
// A set of cell or solution indices that keeps the order in which its members were first added. The puzzle's sets
// are small (a board has at most 25 cells), so membership is a linear search over a vector; iteration, printing and
// random choices over the set follow insertion order, which keeps log lines and scripted choices repeatable.
//
//   IndexSet candidates;
//   candidates.Add(4);  candidates.Add(6);  candidates.Add(4);   // {4, 6}

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace Lexaline::GameplayContracts {

class IndexSet {
public:
    IndexSet() = default;
    IndexSet(std::initializer_list<int> values) {
        for (int value : values) Add(value);
    }

    // Adds the value unless present; answers whether it was added.
    bool Add(int value) {
        if (Contains(value)) return false;
        _values.push_back(value);
        return true;
    }
    bool Contains(int value) const { return std::find(_values.begin(), _values.end(), value) != _values.end(); }
    bool Empty() const { return _values.empty(); }
    int Count() const { return static_cast<int>(_values.size()); }
    const std::vector<int>& Values() const { return _values; }
    std::vector<int>::const_iterator begin() const { return _values.begin(); }
    std::vector<int>::const_iterator end() const { return _values.end(); }

    // Members joined with ", " in insertion order ("4, 6, 1").
    std::string Join() const {
        std::string text;
        for (std::size_t i = 0; i < _values.size(); ++i) {
            if (i) text += ", ";
            text += std::to_string(_values[i]);
        }
        return text;
    }

    // The same members, whatever their order.
    friend bool operator==(const IndexSet& a, const IndexSet& b) {
        if (a._values.size() != b._values.size()) return false;
        return std::all_of(a._values.begin(), a._values.end(), [&b](int value) { return b.Contains(value); });
    }

private:
    std::vector<int> _values;
};

}  // namespace Lexaline::GameplayContracts
