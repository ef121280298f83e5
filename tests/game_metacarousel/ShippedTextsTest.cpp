// The carousel's texts in every shipped language table: each key present and not empty, and the levels-left text
// carrying the number placeholder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "_Game/MetaCarousel/CarouselView.h"

namespace {

using Lexaline::Meta::Popup::CarouselView;
using Lexaline::Meta::Popup::SelectButtonPresentation;

TEST(CarouselTexts, EveryKeyHasATextInEachOfTheSevenTables) {
    std::ifstream in(std::filesystem::path(LEXALINE_SOURCE_DIR) / "resources" / "Tamber" / "DeveloperData.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json tables = nlohmann::json::parse(text)["LocalizationData"];
    EXPECT_EQ(tables.size(), 7u);
    for (const auto& [language, table] : tables.items()) {
        for (const char* key :
             {CarouselView::LOCKED_KEY, CarouselView::SELECT_LOCKED_KEY, CarouselView::LEVELS_LEFT_KEY,
              CarouselView::READ_MORE_KEY, CarouselView::SHOW_LESS_KEY,
              SelectButtonPresentation::SelectLocalizationKey}) {
            ASSERT_TRUE(table.contains(key)) << language << " " << key;
            EXPECT_FALSE(table[key].get<std::string>().empty()) << language << " " << key;
        }
        EXPECT_NE(table[CarouselView::LEVELS_LEFT_KEY].get<std::string>().find(CarouselView::LEVEL_REPLACEMENT_KEY),
                  std::string::npos)
            << language;
    }
    // English, the one table whose plural the singular rule rewrites.
    EXPECT_NE(tables["English"][CarouselView::LEVELS_LEFT_KEY].get<std::string>().find("levels"), std::string::npos);
}

}  // namespace
