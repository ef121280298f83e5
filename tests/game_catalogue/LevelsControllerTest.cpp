// The level catalogue: the set chosen at start with its fallbacks, the remote variant and when it switches the set,
// look-ups by index, the first square board of a size, the load-time check of every level and the admin replacement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tamber/Tools/Localization.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/Levels/LevelSet.h"
#include "_Game/Levels/RequestConstants.h"
#include "tests/game_catalogue/CatalogueFixture.h"

namespace {

using namespace CatalogueTesting;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Kovrin::Tamber::Tools::Language;
using Lexaline::Levels::BoardSize;
using Lexaline::Levels::LanguageLevelsAssetInstaller;

constexpr const char* FixturePath = "tests/game_levels/fixtures/EN_Fixture.json";

// One playable 6x6 level of index `i` ("di" replaceable), in the file's form.
std::string Level6x6(int i, const std::string& di = "6x6") {
    return R"({"i":)" + std::to_string(i) + R"(,"df":0,"di":")" + di +
           R"(","ope":"2","de":"3,0,1","de1":"1,0,3","da":"H...T.|INCURS|S.O.I.|SPIRAL|E.N.G.|S.STEM"})";
}
std::string SetOf(const std::vector<std::string>& levels) {
    std::string text = R"({"ls":[)";
    for (std::size_t n = 0; n < levels.size(); ++n) text += (n ? "," : "") + levels[n];
    return text + "]}";
}

class LevelsControllerTest : public CatalogueTest {
protected:
    void UseLanguage(Language language) { Kovrin::Tamber::Tools::Localization::SetLanguage(language); }
};

TEST_F(LevelsControllerTest, TheStartLoadsTheLanguageSetAndRecordsItAsLastPlayed) {
    RemoteConfigManager::FetchStatus = false;  // the fetch of the run has ended
    Start();
    auto& catalogue = Catalogue();
    EXPECT_EQ(catalogue.LevelCollectionName(), "EN_LevelCollection_5");
    EXPECT_EQ(PlayerLevels().LastPlayedSetName(), "EN_LevelCollection_5");
    EXPECT_EQ(catalogue.GetMaximumLevelIndex(), 300);
    EXPECT_EQ(catalogue.GetFirstLevelIndexWithBoardSize(9), 9);
    EXPECT_EQ(catalogue.GetFirstLevelIndexWithBoardSize(12), 24);
    EXPECT_EQ(catalogue.GetBoardDimension(1), (BoardSize{6, 6}));
    EXPECT_EQ(Get<Probe>()->resets, 0);  // the first name stored clears nothing
    EXPECT_EQ(LogCount("skipped"), 0);
}

TEST_F(LevelsControllerTest, BeforeTheFetchEndsTheLastPlayedSetWinsAndAMissingOneFallsBackToTheLanguageSet) {
    UseLanguage(Language::French);
    Lexaline::Player::PlayerLevelData::SaveableData saved;
    saved._lastPlayedSetName = "TR_LevelCollection_1";
    Lexaline::Core::PersistentDataService::SaveData(Lexaline::Player::PlayerLevelData::SaveKey, saved);
    Start();
    EXPECT_EQ(Catalogue().LevelCollectionName(), "TR_LevelCollection_1");
    _context->Teardown();

    // A last played set that is gone, and one whose name would leave the resources folder.
    for (const std::string missing : {"XX_LevelCollection_9", "../levels/EN_LevelCollection_5"}) {
        saved._lastPlayedSetName = missing;
        Lexaline::Core::PersistentDataService::SaveData(Lexaline::Player::PlayerLevelData::SaveKey, saved);
        Start();
        EXPECT_EQ(Catalogue().LevelCollectionName(), "FR_LevelCollection_1") << missing;
        EXPECT_EQ(PlayerLevels().LastPlayedSetName(), "FR_LevelCollection_1");
        EXPECT_EQ(LogCount("Level collection " + missing +
                           " not found in Resources. Falling back to FR_LevelCollection_1."),
                  1);
        EXPECT_EQ(Catalogue().GetMaximumLevelIndex(), 300);
        _context->Teardown();
    }
}

TEST_F(LevelsControllerTest, AStartWithoutAnyLoadableSetFails) {
    languages = std::make_shared<LanguageLevelsAssetInstaller>();
    languages->levelSetNamesByLanguage[Language::English] = "XX_LevelCollection_1";
    RemoteConfigManager::FetchStatus = false;
    Start();
    EXPECT_EQ(LogCount("Default level collection XX_LevelCollection_1 could not be loaded from Resources."), 1);
}

TEST_F(LevelsControllerTest, TheVariantNamesASetOnlyForItsOwnLanguageOnceTheFetchHasEnded) {
    LanguageLevelsAssetInstaller asset;
    const std::string variant = R"({"isActive":true,"languageCode":"FR","variantName":"_Variant_2"})";
    const struct {
        const char* remote;  // null: no value
        Language language;
        const char* expected;
    } rows[] = {
        {variant.c_str(), Language::English, "EN_LevelCollection_5"},
        {variant.c_str(), Language::French, "FR_Variant_2"},
        {R"({"isActive":false,"languageCode":"FR","variantName":"_Variant_2"})", Language::French,
         "FR_LevelCollection_1"},
        {R"({"isActive":true,"languageCode":"fr","variantName":"_Variant_2"})", Language::French,
         "FR_LevelCollection_1"},
        {R"({"isActive":true,"languageCode":"FR","variantName":)", Language::French, "FR_LevelCollection_1"},
        {"[1,2]", Language::French, "FR_LevelCollection_1"},
        {nullptr, Language::French, "FR_LevelCollection_1"},
    };
    RemoteConfigManager::FetchStatus = true;
    for (const auto& row : rows) {
        RemoteConfigManager::Values.clear();
        if (row.remote) RemoteConfigManager::Values["level_set_variants"] = row.remote;
        UseLanguage(row.language);
        EXPECT_EQ(asset.GetCurrentLanguageLevelSetName(), row.expected) << (row.remote ? row.remote : "none");
    }
    EXPECT_FALSE(asset.fetchListenerRegistered);

    // A variant answers for the language it names only, whichever language is current (the French variant once
    // answered for every language asked while French was current).
    RemoteConfigManager::Values["level_set_variants"] =
        R"({"isActive":true,"languageCode":"FR","variantName":"_LevelCollection_2"})";
    for (const Language current : {Language::French, Language::English}) {
        UseLanguage(current);
        EXPECT_EQ(asset.GetLevelSetNameForLanguage(Language::French), "FR_LevelCollection_2");
        EXPECT_EQ(asset.GetLevelSetNameForLanguage(Language::German), "DE_LevelCollection_1");
        EXPECT_EQ(asset.GetLevelSetNameForLanguage(Language::English), "EN_LevelCollection_5");
    }

    // A language without a map entry.
    EXPECT_EQ(asset.GetLevelSetNameForLanguage(Language::Greek), "EN_LevelCollection_5");
    EXPECT_EQ(LogCount("Level set name not found for language: Greek"), 1);
}

class VariantSwitchTest : public LevelsControllerTest {
protected:
    // French plays the map's set until the fetch brings the variant "FR_LevelCollection_1".
    VariantSwitchTest() {
        languages = std::make_shared<LanguageLevelsAssetInstaller>();
        languages->levelSetNamesByLanguage[Language::French] = "DE_LevelCollection_1";
        UseLanguage(Language::French);
        RemoteConfigManager::Values["level_set_variants"] =
            R"({"isActive":true,"languageCode":"FR","variantName":"_LevelCollection_1"})";
    }
};

TEST_F(VariantSwitchTest, AVariantArrivingOutsideALevelSwitchesAtOnceAndResetsTheLevelInProgress) {
    Start();
    EXPECT_EQ(Catalogue().LevelCollectionName(), "DE_LevelCollection_1");
    EXPECT_TRUE(languages->fetchListenerRegistered);
    SaveInLevelData();

    RemoteConfigManager::CompleteFetch(false);  // a failed fetch changes nothing and keeps the listener
    EXPECT_TRUE(languages->fetchListenerRegistered);
    RemoteConfigManager::CompleteFetch(true);
    EXPECT_FALSE(languages->fetchListenerRegistered);
    EXPECT_EQ(Catalogue().LevelCollectionName(), "FR_LevelCollection_1");
    EXPECT_EQ(PlayerLevels().LastPlayedSetName(), "FR_LevelCollection_1");
    EXPECT_FALSE(HasInLevelData());
    EXPECT_EQ(Get<Probe>()->resets, 1);
}

TEST_F(VariantSwitchTest, AVariantArrivingDuringALevelWaitsForTheMainMenu) {
    Start();
    EnterScene("Gameplay");
    SaveInLevelData();
    RemoteConfigManager::CompleteFetch(true);
    EXPECT_EQ(Catalogue().LevelCollectionName(), "DE_LevelCollection_1");
    EXPECT_TRUE(Catalogue().IsSetSwitchPending());
    EXPECT_TRUE(HasInLevelData());
    EXPECT_EQ(Get<Probe>()->resets, 0);

    // A language change during the level waits the same way.
    Get<Probe>()->Send<Lexaline::GlobalSignals::Setting::LanguageChanged>();
    EXPECT_EQ(Catalogue().LevelCollectionName(), "DE_LevelCollection_1");

    EnterScene("MainMenu");
    EXPECT_FALSE(Catalogue().IsSetSwitchPending());
    EXPECT_EQ(Catalogue().LevelCollectionName(), "FR_LevelCollection_1");
    EXPECT_FALSE(HasInLevelData());
    EXPECT_EQ(Get<Probe>()->resets, 1);
}

TEST_F(LevelsControllerTest, ALanguageChangeLoadsTheNewLanguageSet) {
    RemoteConfigManager::FetchStatus = false;
    Start();
    SaveInLevelData();
    Get<Probe>()->Send<Lexaline::GlobalSignals::Setting::LanguageChanged>();  // the same language: nothing
    EXPECT_TRUE(HasInLevelData());
    UseLanguage(Language::Russian);
    Get<Probe>()->Send<Lexaline::GlobalSignals::Setting::LanguageChanged>();
    EXPECT_EQ(Catalogue().LevelCollectionName(), "RU_LevelCollection_1");
    EXPECT_FALSE(HasInLevelData());
    EXPECT_EQ(Get<Probe>()->resets, 1);
}

TEST_F(LevelsControllerTest, LookUpsTryThePositionThenTheIndexAndWarnOncePerMissingIndex) {
    RemoteConfigManager::FetchStatus = false;
    Start();
    auto& catalogue = Catalogue();
    // Indices 5..9 in order, then 2; the last entry's index is the maximum even though 9 is larger.
    ASSERT_TRUE(catalogue.SetLevelCollection(
        "EN_Test", SetOf({Level6x6(5), Level6x6(6), Level6x6(7), Level6x6(8), Level6x6(9), Level6x6(2)})));
    EXPECT_EQ(catalogue.GetMaximumLevelIndex(), 2);
    EXPECT_EQ(catalogue.GetLevel(5)->_index, 5);  // position 4 holds 9: found by index
    EXPECT_EQ(catalogue.GetLevel(2)->_index, 2);
    EXPECT_EQ(catalogue.GetLevel(1), nullptr);
    EXPECT_EQ(catalogue.GetLevel(1), nullptr);
    EXPECT_EQ(LogCount("Level 1 not found"), 1);
    // Beyond the number of entries (6), even where an entry has that index.
    EXPECT_EQ(catalogue.GetLevel(7), nullptr);
    EXPECT_EQ(catalogue.GetLevel(0), nullptr);
    EXPECT_EQ(catalogue.GetLevel(0), nullptr);
    EXPECT_EQ(LogCount("Level index 7 is out of bounds"), 1);
    EXPECT_EQ(LogCount("Level index 0 is out of bounds"), 1);

    // Neutral answers for a missing level.
    int rows = -1, columns = -1;
    EXPECT_TRUE(catalogue.GetPieces(1, rows, columns).empty());
    EXPECT_EQ(rows + columns, 0);
    EXPECT_EQ(catalogue.GetBoardDimension(1), BoardSize{});
    EXPECT_EQ(catalogue.GetInitiallyOpenedPiecesCount(1, true), 0);
    EXPECT_TRUE(catalogue.GetDeckLayout(1).empty());

    // A new set forgets the logged indices.
    ASSERT_TRUE(catalogue.SetLevelCollection("EN_Test2", SetOf({Level6x6(1)})));
    EXPECT_EQ(catalogue.GetLevel(0), nullptr);
    EXPECT_EQ(LogCount("Level index 0 is out of bounds"), 2);
}

TEST_F(LevelsControllerTest, TheFixtureSetAnswersPiecesOpenedPiecesAndFirstSquareBoards) {
    RemoteConfigManager::FetchStatus = false;
    Start();
    auto& catalogue = Catalogue();
    ASSERT_TRUE(catalogue.SetLevelCollection("EN_Fixture", SourceText(FixturePath)));
    int rows = 0, columns = 0;
    const auto pieces = catalogue.GetPieces(5, rows, columns);  // 12x9
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(columns, 9);
    ASSERT_EQ(pieces.size(), 12u);
    EXPECT_EQ(pieces[0], "...USE.H.");  // letter rows 0-2, columns 0-2
    EXPECT_EQ(pieces[3], "..E.CA..N");  // the bottom of the first piece column: rows 9-11
    EXPECT_EQ(catalogue.GetInitiallyOpenedPieceIndices(5, false), (std::vector<int>{1, 2, 3, 11}));
    EXPECT_EQ(catalogue.GetInitiallyOpenedPiecesCount(5, false), 4);
    EXPECT_EQ(catalogue.GetDeckLayout(5), (std::vector<std::vector<int>>{{6, 8, 9, 10}, {7, 0, 5, 4}}));
    // 12x9 (level 5) is not square: the first square board of at least 9 rows is level 4, of 12 rows level 7.
    EXPECT_EQ(catalogue.GetFirstLevelIndexWithBoardSize(9), 4);
    EXPECT_EQ(catalogue.GetFirstLevelIndexWithBoardSize(10), 7);
    EXPECT_EQ(catalogue.GetFirstLevelIndexWithBoardSize(16), -1);
}

TEST_F(LevelsControllerTest, UnplayableLevelsAreSkippedWhenASetIsReadAndTheRestPlay) {
    std::string error;
    const auto set = Lexaline::Levels::LevelSet::Read(
        "EN_Test", SetOf({Level6x6(1), Level6x6(2, "6X6"), Level6x6(3, "3x3"), Level6x6(4)}), error);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->PlayableCount(), 2);
    EXPECT_EQ(set->SkippedCount(), 2);
    EXPECT_EQ(LogCount("Level collection EN_Test: skipped level 2 (i 2): di"), 1);
    EXPECT_EQ(LogCount("Level collection EN_Test: skipped level 3 (i 3): size"), 1);
    Lexaline::Levels::LevelSet::Lookup lookup{};
    EXPECT_EQ(set->Find(2, lookup), nullptr);
    EXPECT_EQ(lookup, Lexaline::Levels::LevelSet::Lookup::NotFound);
    EXPECT_NE(set->Find(4, lookup), nullptr);  // the last level still plays: the bound is the file's count
    EXPECT_EQ(set->MaximumLevelIndex(), 4);

    // Through the catalogue no question about the bad level throws; the player's win moves past it.
    RemoteConfigManager::FetchStatus = false;
    Start();
    ASSERT_TRUE(Catalogue().SetLevelCollection("EN_Test", SetOf({Level6x6(1), Level6x6(2, "6X6"), Level6x6(3)})));
    PlayerLevels().SetCurrentLevelIndex(2);
    EXPECT_EQ(Catalogue().GetBoardDimension(2), BoardSize{});
    Get<Probe>()->Send<Lexaline::GlobalSignals::Level::LevelCompleted>();
    EXPECT_EQ(PlayerLevels().CurrentLevelIndex(), 3);
    EXPECT_EQ(Catalogue().GetBoardDimension(3), (BoardSize{6, 6}));
}

TEST_F(LevelsControllerTest, TheAdminReplacementSwapsOnlyAReadableSetWithAPlayableLevel) {
    RemoteConfigManager::FetchStatus = false;
    Start();
    auto& catalogue = Catalogue();
    SaveInLevelData();
    const struct {
        std::string text;
        const char* log;
        int logged;  // lines so far
    } refused[] = {
        // The SDK's reader reads text that is no JSON as nothing, and fails on cut-off JSON.
        {"<html>502 Bad Gateway</html>", "Level collection EN_Download could not be parsed: no level list", 1},
        {R"({"ls":[{"i":1,"di":"6x6")", "Level collection EN_Download could not be parsed: ", 2},
        {R"({"levels?":1})", "Level collection EN_Download could not be parsed: no level list", 2},
        {SetOf({}), "Level collection EN_Download holds no playable level", 1},
        {SetOf({Level6x6(1, "0x0")}), "Level collection EN_Download holds no playable level", 2},
    };
    for (const auto& row : refused) {
        EXPECT_FALSE(catalogue.SetLevelCollection("EN_Download", row.text)) << row.text;
        EXPECT_EQ(LogCount(row.log), row.logged) << row.text;
        EXPECT_EQ(catalogue.LevelCollectionName(), "EN_LevelCollection_5");
        EXPECT_EQ(catalogue.GetMaximumLevelIndex(), 300);
    }
    EXPECT_TRUE(HasInLevelData());

    ASSERT_TRUE(catalogue.SetLevelCollection("EN_Download", SetOf({Level6x6(1), Level6x6(2)})));
    EXPECT_EQ(catalogue.LevelCollectionName(), "EN_Download");
    EXPECT_EQ(catalogue.GetMaximumLevelIndex(), 2);
    EXPECT_FALSE(HasInLevelData());
    EXPECT_EQ(Get<Probe>()->resets, 1);
}

TEST(LevelRequestTest, TheDownloadAddressIsHttpsWithEncodedQueryValues) {
    EXPECT_EQ(Lexaline::Levels::RequestConstants::GetLevelDataRequestUrl("EN", "5"),
              "https://levels.lexaline.invalid/lexaline/getlevels.php?lang=EN&setid=5");
    EXPECT_EQ(Lexaline::Levels::RequestConstants::GetLevelDataRequestUrl("EN", "5&lang=TR/../x"),
              "https://levels.lexaline.invalid/lexaline/getlevels.php?lang=EN&setid=5%26lang%3DTR%2F..%2Fx");
}

}  // namespace
