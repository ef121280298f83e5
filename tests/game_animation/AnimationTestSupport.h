#pragma once
// Helpers for the animation-constants tests: the extracted defaults table, a value as comparable text, and writing a
// stored field by its stored name.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Runtime/Resources.h"
#include "_Game/AnimationConstants/AnimationConstantsSet.h"

namespace AnimationTest {

using namespace Lexaline::AnimationConstants;
using Engine::Ease;

struct TableRow {
    std::string className, member, type, value;
};

inline std::string ResourcePath(const std::string& relative) { return Engine::DefaultResourceDirectory() + "/" + relative; }

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of resources/animation/defaults.tsv (class, member, type, default; the meaning is dropped).
inline std::vector<TableRow> ReadDefaultsTable() {
    std::istringstream in(ReadFile(ResourcePath("animation/defaults.tsv")));
    std::vector<TableRow> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            cells.push_back(line.substr(start, tab - start));
        }
        cells.push_back(line.substr(start));
        if (cells.size() != 5) {
            ADD_FAILURE() << "malformed table line: " << line;
            continue;
        }
        rows.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    return rows;
}

// Writes `value` into the stored field `field` of `asset`; fails the test when there is no such field of that kind.
template <class T, class Value>
void SetStored(T& asset, const std::string& field, Value value) {
    bool written = false;
    auto visit = [&](const char* name, auto& stored) {
        if (field != name) return;
        if constexpr (std::is_same_v<std::decay_t<decltype(stored)>, Value>) {
            stored = value;
            written = true;
        }
    };
    asset.VisitFields(visit);
    ASSERT_TRUE(written) << "no stored field " << field << " of that kind";
}

}  // namespace AnimationTest
