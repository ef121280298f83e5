#pragma once
// The FAQ translation table the build ships, read from the source tree.

#include <fstream>
#include <sstream>
#include <string>

namespace FaqTesting {

inline std::string ShippedTable() {
    std::ifstream in(std::string(LEXALINE_SOURCE_DIR) + "/resources/faq/FaqTranslations.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace FaqTesting
