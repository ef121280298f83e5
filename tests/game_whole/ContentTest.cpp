// The game's shipped content read with the game's own record types: the configuration resources hold values a new
// player can play with, every shipped level set has its first-level order, its two tutorial words and its rigged
// first hint, the sets offer the levels those features wait for, and the text tables hold every key the game asks for
// in every language with the same placeholders. The meta places, their card art and pictures, both event ladders, the
// daily quests, the language files and the help-centre translations are read through the readers the game uses,
// and every per-place colour table of the art data and the theme covers every place of the place list. The home
// screen is then shown in every place: no graphic of it, nor of the home settings over it, shows the fallback colour
// of a colour table that lacks the place, and its main widgets change colour with the place. With
// LEXALINE_THEME_PICTURES naming a folder, pictures of the home screen in a place of each story are written there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Faq/FaqLocalizationHandler.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/Admin/AdminUtility.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Coins/InGameRewarded/InGameRewarded.h"
#include "_Game/DailyQuest/Controller.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/Economy/HintCoinPriceProvider.h"
#include "_Game/GlobalSignals/Economy/EconomySignals.h"
#include "_Game/Gameplay/Tutorial/TutorialState.h"
#include "_Game/Hint/Data.h"
#include "_Game/HintGameplay/Tutorial/HintTutorial.h"
#include "_Game/Levels/LevelGrid.h"
#include "_Game/Levels/LevelSet.h"
#include "_Game/MainMenu/LanguageSelector/LanguageHandler.h"
#include "_Game/MainMenu/RateUs/RateUs.h"
#include "_Game/MainMenu/RemoveAds/RemoveAds.h"
#include "_Game/Meta/CardSpriteConfig.h"
#include "_Game/Meta/Data.h"
#include "_Game/Settings/MainMenu/MainMenuSettings.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/MainMenu/Welcome/Welcome.h"
#include "_Game/ProgressiveEvent/Data.h"
#include "_Game/Themes/PlaceThemes.h"
#include "_Game/Utilities/StringUtility.h"
#include "tests/game_home/HomeFixture.h"
#include "tests/support/TestDriver.h"

namespace {

namespace fs = std::filesystem;
using namespace Lexaline;
using Kovrin::Tamber::Tools::TamberJson;

const fs::path Source = LEXALINE_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A built-in resource by its name, wherever its pack keeps it.
std::string ReadResource(const std::string& name) {
    for (const auto& entry : fs::recursive_directory_iterator(Source / "resources")) {
        if (entry.is_regular_file() && entry.path().stem() == name) return ReadFile(entry.path());
    }
    ADD_FAILURE() << "no built-in resource named " << name;
    return "{}";
}

template <class T>
T ReadRecord(const std::string& name) {
    return TamberJson::Deserialize<T>(ReadResource(name));
}

// One shipped level set with the parts of its levels the features look at.
struct ShippedSet {
    std::string name;
    Levels::LevelSet set;

    const LevelsContracts::Level& At(int index) const {
        Levels::LevelSet::Lookup lookup;
        const LevelsContracts::Level* level = set.Find(index, lookup);
        if (!level) throw std::runtime_error(name + " has no level " + std::to_string(index));
        return *level;
    }
    Levels::BoardSize SizeOf(int index) const { return set.SizeOf(At(index)); }
    std::vector<std::string> Pieces(int index) const {
        return Levels::PieceTexts(Levels::SplitBoardData(At(index)._boardData), SizeOf(index));
    }
    std::vector<int> DeckPieces(int index) const {
        std::vector<int> deck;
        for (const auto& row : At(index).GetDeckLayout()) deck.insert(deck.end(), row.begin(), row.end());
        std::sort(deck.begin(), deck.end());
        return deck;
    }
    int FirstIndexWhere(bool (*wanted)(Levels::BoardSize)) const {
        for (int i = 1; i <= set.MaximumLevelIndex(); ++i) {
            if (wanted(SizeOf(i))) return i;
        }
        return -1;
    }
};

std::vector<ShippedSet> ShippedSets() {
    std::vector<ShippedSet> sets;
    for (const auto& entry : fs::directory_iterator(Source / "resources" / "levels")) {
        const std::string name = entry.path().stem().string();
        std::string error;
        auto set = Levels::LevelSet::Read(name, ReadFile(entry.path()), error);
        EXPECT_TRUE(set) << name << ": " << error;
        if (set) sets.push_back({name, std::move(*set)});
    }
    std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(sets.size(), 7u) << "one set per language";
    return sets;
}

// The words of a level: runs of two letters or more along its letter rows and columns, with the pieces each
// crosses (cell = piece row + piece column x piece rows).
struct Word {
    std::string text;
    std::set<int> pieces;
};
std::vector<Word> WordsOf(const ShippedSet& set, int index) {
    const Levels::LetterRows rows = Levels::SplitBoardData(set.At(index)._boardData);
    const Levels::BoardSize size = set.SizeOf(index);
    const int pieceRows = size.rows / 3;
    std::vector<Word> words;
    auto scan = [&](bool alongRows) {
        const int lines = alongRows ? size.rows : size.columns, length = alongRows ? size.columns : size.rows;
        for (int line = 0; line < lines; ++line) {
            Word word;
            for (int at = 0; at <= length; ++at) {
                const int r = alongRows ? line : at, c = alongRows ? at : line;
                const bool letter = at < length && rows[r][c] != ".";
                if (letter) {
                    word.text += rows[r][c];
                    word.pieces.insert(r / 3 + (c / 3) * pieceRows);
                    continue;
                }
                if (Levels::SplitCharacters(word.text).size() >= 2) words.push_back(word);
                word = {};
            }
        }
    };
    scan(true);
    scan(false);
    return words;
}

// A word as the tutorial text shows it, without the quotation marks around it.
std::string Unquoted(const std::string& text) {
    static const std::regex quotes(R"(^(\"|„|« ?|“)(.*?)( ?»|“|\"|”)$)");
    std::smatch match;
    return std::regex_match(text, match, quotes) ? match[2].str() : text;
}

TEST(ShippedConfiguration, TheEconomyStartsANewPlayerWithCoinsHintsAndAFreeFirstGift) {
    const auto hints = ReadRecord<Gameplay::Hint::Data::Config>("HintConfig");
    EXPECT_TRUE(hints.isEnabled);
    EXPECT_GT(hints.initialHintAmount, 0);
    EXPECT_GT(hints.rewardedVideoHintAmount, 0);
    EXPECT_GT(hints.d6HintRewardAmount, 0);
    EXPECT_LE(hints.initialHintAmount, Gameplay::Hint::Data::MAX_HINT_AMOUNT);

    // Enough coins for a first hint bought with coins.
    const auto coins = ReadRecord<Economy::Coin::Data::Config>("CoinConfig");
    EXPECT_GE(coins.initialCoin, Economy::HintCoinPriceProvider::DEFAULT_HINT_COIN_PRICE);
    EXPECT_LE(coins.initialCoin, Economy::Coin::Data::MAX_INITIAL_COIN);

    const auto rewarded = ReadRecord<Economy::InGameRewarded::Controller::Config>("InGameRewardedConfig");
    EXPECT_TRUE(rewarded.enabled);
    EXPECT_GE(rewarded.minLevel, 2);
    EXPECT_GT(rewarded.coinAmount, 0);
    EXPECT_LE(rewarded.coinAmount, Economy::InGameRewarded::Controller::MAX_COIN_AMOUNT);

    // The gift's window shows four rows with only the top one claimable: free entries come first, or a claimed free
    // row would reach the top where nothing can be claimed any more.
    using Gift = Economy::DailyGift::Controller;
    const auto gift = ReadRecord<Gift::Config>("DailyGiftConfig");
    EXPECT_TRUE(gift.enabled);
    EXPECT_GE(gift.minLevel, 2) << "the gift waits until the tutorial level is behind the player";
    ASSERT_TRUE(gift.defaultRewards.has_value());
    ASSERT_GE(gift.defaultRewards->size(), 4u);
    const auto& first = gift.defaultRewards->front();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Type(), Gift::RewardType::Free);
    EXPECT_EQ(first->Currency(), GameplayContracts::Economy::CollectibleType::Coin);
    bool rewardedSeen = false;
    for (const auto& entry : *gift.defaultRewards) {
        ASSERT_TRUE(entry.has_value());
        EXPECT_GT(entry->amount, 0);
        if (entry->Type() == Gift::RewardType::Rewarded) rewardedSeen = true;
        EXPECT_FALSE(rewardedSeen && entry->Type() == Gift::RewardType::Free) << "a free entry after a rewarded one";
    }
    EXPECT_TRUE(rewardedSeen);
}

// Both offers ship switched off (no ad is ever shown on this platform, and rating has no store to open); the remote
// records switch them on. What ships must still read as a well-formed record.
TEST(ShippedConfiguration, TheOffersShipSwitchedOffAsWellFormedRecords) {
    const auto noAds = ReadRecord<MainMenu::RemoveAds::Controller::Config>("NoAdsOfferConfig");
    EXPECT_TRUE(noAds.continueWithNoAds.empty());
    EXPECT_TRUE(noAds.continueWithAds.empty());
    const auto rateUs = ReadRecord<MainMenu::RateUs::Controller::Config>("RateUsConfig");
    EXPECT_EQ(rateUs.offerOneTimeLevel, MainMenu::RateUs::Controller::INVALID_LEVEL);
    for (const char* name : {"NoAdsOfferConfig", "RateUsConfig"}) {
        EXPECT_TRUE(nlohmann::json::parse(ReadResource(name)).is_object()) << name;
    }
}

// The game asks for its records by name: each must be found among the packs, and be the file checked here.
TEST(ShippedConfiguration, EveryRecordIsFoundByItsName) {
    Engine::Testing::TestDriver driver;
    for (const char* name : {"HintConfig", "HintTutorialConfig", "CoinConfig", "InGameRewardedConfig",
                             "TutorialForcedMovesConfig", "TutorialWordsConfig", "DailyGiftConfig", "NoAdsOfferConfig",
                             "RateUsConfig"}) {
        const auto asset = Engine::Resources::LoadText(name);
        ASSERT_NE(asset, nullptr) << name;
        EXPECT_EQ(asset->text, ReadResource(name)) << name;
    }
}

TEST(ShippedLevelSets, OfferTheLevelsTheFeaturesWaitFor) {
    const auto hints = ReadRecord<Gameplay::Hint::Data::Config>("HintConfig");
    for (const ShippedSet& s : ShippedSets()) {
        SCOPED_TRACE(s.name);
        const int tall = s.FirstIndexWhere([](Levels::BoardSize size) { return size.rows >= 9; });
        const int nine = s.FirstIndexWhere([](Levels::BoardSize size) { return size.rows == 9 && size.columns == 9; });
        const int twelve =
            s.FirstIndexWhere([](Levels::BoardSize size) { return size.rows == 12 && size.columns == 12; });
        EXPECT_GT(tall, 1) << "the hint tutorial needs a level of nine rows or more after the first";
        EXPECT_LT(hints.unlockLevel, tall) << "hints are unlocked on the hint tutorial's level";
        EXPECT_GT(nine, 0) << "the coin bar waits for a 9x9 win";
        EXPECT_GT(twelve, 0) << "the clock waits for a 12x12 win";
        // Every index up to the last is playable, so a player who wins them all reaches "new levels are coming".
        const int last = s.set.MaximumLevelIndex();
        EXPECT_GE(last, 300);
        EXPECT_EQ(s.set.PlayableCount(), last);
        EXPECT_EQ(s.set.SkippedCount(), 0);
        for (int i = 1; i <= last; ++i) {
            Levels::LevelSet::Lookup lookup;
            EXPECT_NE(s.set.Find(i, lookup), nullptr) << "level " << i;
        }
    }
}

// The guided first level of every set: its forced pieces start in the deck (a piece on the board could never be
// dropped, keeping a new player on level 1 for ever), the two named words are words of the level, the second one
// finished by the forced pieces; the rigged first hint reveals a letter of a piece that starts in the deck.
TEST(ShippedLevelSets, EachHasItsTutorialOrderWordsAndRiggedHint) {
    Engine::Testing::TestDriver driver;  // the level readers log through the engine
    const auto orders = nlohmann::json::parse(ReadResource("TutorialForcedMovesConfig"))
                            .get<Gameplay::Tutorial::TutorialStateProvider::OrderMap>();
    const auto words = nlohmann::json::parse(ReadResource("TutorialWordsConfig"))
                           .get<Gameplay::Tutorial::TutorialWordProvider::WordMap>();
    const auto rigged = ReadRecord<Gameplay::HintTutorial::Data::Config>("HintTutorialConfig");
    const auto sets = ShippedSets();
    EXPECT_EQ(orders.size(), sets.size());
    EXPECT_EQ(words.size(), sets.size());
    EXPECT_EQ(rigged.riggedHints.size(), sets.size());
    for (const ShippedSet& s : sets) {
        SCOPED_TRACE(s.name);
        const auto order = orders.find(s.name);
        ASSERT_NE(order, orders.end());
        ASSERT_GE(order->second.size(), 1u);
        const std::vector<int> deck = s.DeckPieces(1);
        std::set<int> forced(order->second.begin(), order->second.end());
        EXPECT_EQ(forced.size(), order->second.size()) << "a piece named twice";
        EXPECT_LT(forced.size(), deck.size()) << "the level must leave a piece for free play";
        for (int piece : order->second) {
            EXPECT_TRUE(std::binary_search(deck.begin(), deck.end(), piece)) << "piece " << piece << " not in the deck";
        }

        const auto named = words.find(s.name);
        ASSERT_NE(named, words.end());
        ASSERT_EQ(named->second.size(), 2u);
        const std::vector<Word> level = WordsOf(s, 1);
        auto find = [&](const std::string& text) {
            return std::find_if(level.begin(), level.end(), [&](const Word& w) { return w.text == Unquoted(text); });
        };
        const auto firstWord = find(named->second[0]), secondWord = find(named->second[1]);
        ASSERT_NE(firstWord, level.end()) << named->second[0];
        ASSERT_NE(secondWord, level.end()) << named->second[1];
        EXPECT_TRUE(firstWord->pieces.count(order->second.front())) << "the first piece builds the first word";
        std::set<int> placed(forced);
        for (int piece : s.At(1).GetInitiallyOpenedPieces()) placed.insert(piece);
        EXPECT_TRUE(std::includes(placed.begin(), placed.end(), secondWord->pieces.begin(), secondWord->pieces.end()))
            << "the forced pieces finish the second word";

        const auto hint = rigged.riggedHints.find(s.name);
        ASSERT_NE(hint, rigged.riggedHints.end());
        const int tall = s.FirstIndexWhere([](Levels::BoardSize size) { return size.rows >= 9; });
        const std::vector<std::string> pieces = s.Pieces(tall);
        ASSERT_GE(hint->second.solutionIndex, 0);
        ASSERT_LT(hint->second.solutionIndex, static_cast<int>(pieces.size()));
        const std::vector<int> opened = s.At(tall).GetInitiallyOpenedPieces();
        EXPECT_EQ(std::count(opened.begin(), opened.end(), hint->second.solutionIndex), 0);
        const auto letters = Levels::SplitCharacters(pieces[static_cast<std::size_t>(hint->second.solutionIndex)]);
        ASSERT_GE(hint->second.charIndex, 0);
        ASSERT_LT(hint->second.charIndex, static_cast<int>(letters.size()));
        EXPECT_NE(letters[static_cast<std::size_t>(hint->second.charIndex)], ".");
    }
}

// ---- texts ----

using Table = std::map<std::string, std::string>;

std::map<std::string, Table> TextTables() {
    const auto developer = nlohmann::json::parse(ReadFile(Source / "resources" / "Tamber" / "DeveloperData.json"));
    return developer.at("LocalizationData").get<std::map<std::string, Table>>();
}

std::multiset<std::string> PlaceholdersOf(const std::string& text) {
    static const std::regex placeholder(R"(<(number|firstword|secondword|character|version)>|\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// The text keys the game's code names: quoted literals with the key prefixes, less the analytics reasons that share
// a prefix and the prefixes the code completes itself.
std::set<std::string> KeysNamedInCode() {
    static const std::regex literal(R"re("((?:lexaline|tutorial|hint_reward)_[a-z0-9_]+)")re");
    const std::set<std::string> notKeys = {"tutorial_free_hint", "tutorial_rigged_hint"};
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(Source / "_Game")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string code = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(code.begin(), code.end(), literal); it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[1].str();
            if (key.back() != '_' && !notKeys.count(key)) keys.insert(key);
        }
        // The greetings complete "lexaline_comm_<stem>_title" and "..._subtitle" from their stems.
        static const std::regex stem(R"re((?:Keys\(|\{\d+, &[A-Za-z:]+, )"([a-z0-9_]+)")re");
        for (auto it = std::sregex_iterator(code.begin(), code.end(), stem); it != std::sregex_iterator(); ++it) {
            for (const char* part : {"_title", "_subtitle"}) keys.insert("lexaline_comm_" + (*it)[1].str() + part);
        }
    }
    for (const char* id : Admin::AdminUtility::CommunicationIds) {
        for (const char* part : {"_title", "_subtitle"}) keys.insert(std::string("lexaline_comm_") + id + part);
    }
    return keys;
}

TEST(ShippedTexts, EveryLanguageHasEveryKeyWithTheSamePlaceholders) {
    const auto tables = TextTables();
    const std::set<std::string> languages = {"English", "French", "German", "Italian", "Russian", "Spanish", "Turkish"};
    std::set<std::string> present;
    for (const auto& [language, table] : tables) present.insert(language);
    EXPECT_EQ(present, languages);
    const Table& english = tables.at("English");

    for (const std::string& key : KeysNamedInCode()) EXPECT_TRUE(english.count(key)) << key << " is named in the code";
    // Texts whose placeholder the code fills in.
    const std::map<std::string, std::multiset<std::string>> filled = {
        {"lexaline_startlevelbutton_level", {"<number>"}},
        {"lexaline_meta_levels_left", {"<number>"}},
        {"lexaline_meta_first_card_levels_left", {"<number>"}},
        {"lexaline_comm_keep_playing_subtitle", {"<number>"}},
        {"lexaline_hint_usage", {"<character>"}},
        {"tutorial_first_word_info", {"<firstword>", "<secondword>"}},
        {"tutorial_second_word_info", {"<secondword>"}},
        {"lexaline_removeads_continue_noads", {"{0}"}},
        {"lexaline_settings_level", {"<number>"}},
        {"lexaline_settings_version", {"<version>"}},
    };
    for (const auto& [key, placeholders] : filled) {
        ASSERT_TRUE(english.count(key)) << key;
        EXPECT_EQ(PlaceholdersOf(english.at(key)), placeholders) << key;
    }

    for (const auto& [language, table] : tables) {
        SCOPED_TRACE(language);
        for (const auto& [key, text] : english) {
            const auto found = table.find(key);
            ASSERT_NE(found, table.end()) << key << " is missing";
            EXPECT_FALSE(found->second.empty()) << key;
            EXPECT_NE(found->second, key) << key;
            EXPECT_EQ(PlaceholdersOf(found->second), PlaceholdersOf(text)) << key << ": " << found->second;
        }
        EXPECT_EQ(table.size(), english.size()) << "keys that English does not have";
    }

    // The remaining-levels texts say "level" for one level left.
    for (const char* key : {"lexaline_meta_levels_left", "lexaline_meta_first_card_levels_left"}) {
        EXPECT_EQ(Utilities::StringUtility::ApplyLevelPluralization(english.at(key), 1).find("levels"),
                  std::string::npos)
            << key;
        EXPECT_NE(english.at(key).find("levels"), std::string::npos) << key;
    }
}

// ---- meta places, live events, languages and help-centre texts ----

Meta::Data::StoryConfig ShippedPlaces() {
    std::string problem;
    auto config = Meta::Data::ReadConfig(ReadResource(Meta::Data::CONFIG_PATH), problem);
    EXPECT_TRUE(config.has_value()) << problem;
    return config.value_or(Meta::Data::PlaceholderConfig());
}

std::vector<std::shared_ptr<MetaContracts::PlaceDefinition>> PlacesOf(const Meta::Data::StoryConfig& config) {
    std::vector<std::shared_ptr<MetaContracts::PlaceDefinition>> places;
    for (const auto& story : *config.Stories) places.insert(places.end(), story->Places->begin(), story->Places->end());
    return places;
}

// The place list keeps its index rules, its requirements can be reached in every language's level set, and the
// theme and art data colour every place of it.
TEST(ShippedMetaContent, ThePlaceListKeepsItsRulesAndEveryPlaceHasItsColours) {
    Engine::Testing::TestDriver driver;
    const auto config = ShippedPlaces();
    EXPECT_EQ(Meta::Data::CheckConfig(config), std::vector<std::string>{});
    ASSERT_GE(config.Stories->size(), 3u) << "the placeholder's story and at least two stories";
    const auto& placeholderStory = *(*config.Stories)[0];
    ASSERT_EQ(placeholderStory.Places->size(), 1u);
    EXPECT_EQ((*placeholderStory.Places)[0]->RequiredLevelCount, 0);

    const auto places = PlacesOf(config);
    int lastRequirement = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i]->Index, static_cast<int>(i));
        EXPECT_GE(places[i]->RequiredLevelCount, lastRequirement) << "place " << i;
        lastRequirement = places[i]->RequiredLevelCount;
    }
    for (const ShippedSet& s : ShippedSets()) EXPECT_LT(lastRequirement, s.set.MaximumLevelIndex()) << s.name;

    // Every colour table keyed by place answers each place of the list with its own entry, never the fallback.
    EXPECT_EQ(Themes::LastPlace(), static_cast<int>(places.size()) - 1);
    const Art::ArtData art = Art::ArtData::Parse(ReadResource("ArtData"));
    const std::vector<std::pair<std::string, Art::PlaceIndexColorDict>> tables = {
        {"loading text", art.LoadingTextColors()},
        {"gameplay background", art.GameplayBackgroundColors()},
        {"gameplay home background", art.GameplayMainMenuBackgroundColors()},
        {"gameplay camera", art.GameplayCameraBackgroundColors()},
        {"theme backdrop", Themes::Themed(Themes::Role::Backdrop)},
        {"theme highlight", Themes::Themed(Themes::Role::Highlight, 0.5f)},
        {"theme same", Themes::Same(Engine::Color::White())}};
    for (const auto& [name, colors] : tables) {
        for (const auto& place : places) {
            EXPECT_TRUE(colors.ContainsKey(place->Index)) << name << " has no colour for place " << place->Index;
        }
    }
    // The gameplay screen's backdrop is the home screen's: one look per place.
    for (const auto& place : places) {
        EXPECT_EQ(art.GameplayBackgroundColors()[place->Index], Themes::ColorOf(place->Index, Themes::Role::Backdrop));
        EXPECT_EQ(art.GameplayCameraBackgroundColors()[place->Index],
                  Themes::ColorOf(place->Index, Themes::Role::BackdropDeep));
    }
}

// Every picture the card art and the places name is found and loads: a card back for every palette, every story's
// icon and the lock in every palette, each place's background and frame.
TEST(ShippedMetaContent, EveryCardPictureAndPlacePictureLoads) {
    Engine::Testing::TestDriver driver;
    Meta::CardSpriteResolver::ResetForTesting();
    const auto cards = Meta::CardSpriteResolver::Config();
    ASSERT_NE(cards, nullptr);
    const nlohmann::json named = nlohmann::json::parse(ReadResource(Meta::CardSpriteResolver::CONFIG_PATH));
    std::set<int> palettes;
    for (const auto& back : named.at("cardBacks")) palettes.insert(back.at("palette").get<int>());
    EXPECT_EQ(Meta::CardSpriteResolver::PaletteCount(), static_cast<int>(palettes.size()));
    EXPECT_TRUE(Meta::CardSpriteResolver::HasPalette(cards->DefaultPaletteIndex()));
    for (const auto& icon : named.at("cardIcons")) {
        EXPECT_NE(Meta::CardSpriteResolver::GetCardIconSprite(icon.at("key"), icon.at("palette")), nullptr)
            << icon.dump();
    }

    const auto config = ShippedPlaces();
    for (const int palette : palettes) {
        EXPECT_NE(Meta::CardSpriteResolver::GetCardBackSprite(palette), nullptr) << "palette " << palette;
        EXPECT_NE(Meta::CardSpriteResolver::GetCardIconSprite("lock", palette), nullptr) << "palette " << palette;
        for (std::size_t s = 1; s < config.Stories->size(); ++s) {
            const std::string& icon = (*config.Stories)[s]->CardIconName;
            EXPECT_NE(Meta::CardSpriteResolver::GetCardIconSprite(icon, palette), nullptr) << icon << " " << palette;
        }
    }
    for (const auto& place : PlacesOf(config)) {
        if (place->Index == 0) continue;  // the placeholder shows the launch look
        SCOPED_TRACE(place->Index);
        EXPECT_TRUE(palettes.count(place->Palette));
        MetaContracts::MetaPlaceData::SetCurrentPlace(place->Index, place->LocalizationKey,
                                                      place->DescriptionLocalizationKey, place->BackgroundName,
                                                      place->FrameName, place->Palette, 1, false, 0, "", "");
        EXPECT_NE(MetaContracts::MetaPlaceData::BackgroundSprite, nullptr) << place->BackgroundName;
        EXPECT_NE(MetaContracts::MetaPlaceData::FrameSprite, nullptr) << place->FrameName;
    }
    MetaContracts::MetaPlaceData::ResetForTesting();
    Meta::CardSpriteResolver::ResetForTesting();
}

// Both progressive-event ladders ship switched on with missions that can be reached and that pay coins or hints,
// after the tutorial levels; the daily quests fit the popup's rows every day and every tier pays.
TEST(ShippedLiveEvents, BothLaddersAndTheDailyQuestsAreReadyToPlay) {
    Engine::Testing::TestDriver driver;
    using Event = ProgressiveEvent::Data;
    for (const char* name : {Event::WEEKDAY_CONFIG_PATH, Event::WEEKEND_CONFIG_PATH}) {
        SCOPED_TRACE(name);
        const auto asset = Engine::Resources::LoadText(name);
        ASSERT_NE(asset, nullptr);
        const auto config = TamberJson::Deserialize<Event::Config>(asset->text);
        EXPECT_TRUE(config.enable);
        EXPECT_GE(config.unlockLevel, 2);
        ASSERT_TRUE(config.missions.has_value());
        EXPECT_GE(config.missions->size(), 5u);
        for (const auto& mission : *config.missions) {
            ASSERT_TRUE(mission && mission->reward);
            EXPECT_GT(mission->target, 0);
            EXPECT_GT(mission->reward->amount, 0);
            EXPECT_TRUE(mission->reward->rewardType == 1 || mission->reward->rewardType == 2);
        }
    }

    using Quests = DailyQuest::Controller;
    const auto raw = Economy::EconomySupport::ReadResource<Quests::Config>(Quests::CONFIG_RESOURCE);
    ASSERT_TRUE(raw.has_value());
    EXPECT_TRUE(raw->enable);
    const Quests::Config normal = Quests::NormalizeConfig(raw, nullptr);
    EXPECT_EQ(normal.defaultQuests, raw->defaultQuests) << "the popup would drop or mend shipped quests";
    std::vector<const DailyQuest::Contracts::QuestList*> days = {&*normal.defaultQuests};
    for (const auto& day : *normal.questsByDay) {
        if (day && day->quests) days.push_back(&*day->quests);
    }
    for (const auto* quests : days) {
        EXPECT_FALSE(quests->empty());
        EXPECT_LE(static_cast<int>(quests->size()), DailyQuest::Contracts::QUEST_ROW_SLOTS);
        for (const auto& quest : *quests) {
            ASSERT_TRUE(quest && quest->levels && !quest->levels->empty());
            for (const auto& tier : *quest->levels) {
                ASSERT_TRUE(tier && tier->reward);
                EXPECT_GT(tier->target, 0);
                EXPECT_GT(tier->reward->amount, 0);
            }
        }
    }
    ASSERT_TRUE(normal.defaultAllCompleteRewards.has_value());
    EXPECT_FALSE(normal.defaultAllCompleteRewards->empty());
}

// The language files offer the seven languages with their own names, and every country's list is made of ids the
// reader recognises (no blanks); the help-centre table has every text in the locale of each language.
TEST(ShippedLanguages, TheLanguageFilesAndTheHelpCentreTableServeEveryLanguage) {
    Engine::Testing::TestDriver driver;
    using Quendrel::LanguageHandler::LanguageHandler;
    using Selector = MainMenu::LanguageSelector::LanguageNames;
    LanguageHandler::ResetForTesting();
    LanguageHandler::ParseLangData();
    LanguageHandler::ParseCountryCodeData();
    const std::map<std::string, std::string> offered = {
        {"EN", Selector::LANGUAGE_ENGLISH}, {"TR", Selector::LANGUAGE_TURKISH}, {"ES", Selector::LANGUAGE_SPANISH},
        {"RU", Selector::LANGUAGE_RUSSIAN}, {"DE", Selector::LANGUAGE_GERMAN},  {"IT", Selector::LANGUAGE_ITALIAN},
        {"FR", Selector::LANGUAGE_FRENCH}};
    std::map<std::string, std::string> available;
    for (const auto& language : LanguageHandler::AvailableLanguages()) available[language.id] = language.localName;
    EXPECT_EQ(available, offered);

    std::set<std::string> ids;
    for (const auto& language : LanguageHandler::Languages()) EXPECT_TRUE(ids.insert(language.id).second) << language.id;
    ASSERT_FALSE(LanguageHandler::Countries().empty());
    for (const char* country : {"US", "GB", "TR", "ES", "RU", "DE", "IT", "FR"}) {
        EXPECT_NE(LanguageHandler::FindCountry(country), nullptr) << country;
    }
    for (const auto& country : LanguageHandler::Countries()) {
        EXPECT_EQ(country.id.size(), 2u) << country.id;
        // The ids are compared exactly: a blank or a lower-case letter would never match a language.
        for (const std::string& id : country.speakingLangIds) {
            EXPECT_TRUE(!id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
                << country.id << " lists '" << id << "'";
        }
    }
    LanguageHandler::ResetForTesting();

    using Kovrin::Tamber::Support::Faq::FaqLocalizationHandler;
    const auto table = Engine::Resources::LoadText("faq/FaqTranslations");
    ASSERT_NE(table, nullptr);
    FaqLocalizationHandler english(table->text);
    english.Locale = "en-us";
    ASSERT_EQ(english.ReadData("", false), FaqLocalizationHandler::Outcome::Success);
    for (const char* locale : {"en-us", "fr", "de", "it", "ru", "es", "tr"}) {
        FaqLocalizationHandler handler(table->text);
        handler.Locale = locale;
        ASSERT_EQ(handler.ReadData("", false), FaqLocalizationHandler::Outcome::Success) << locale;
        for (const char* key : {"usdk_help_center_label", "usdk_generic_error_message_body_content",
                                "usdk_get_in_touch_label_saddle_bar", "usdk_help_center_article_view_media"}) {
            EXPECT_FALSE(handler.Translate(key).empty()) << locale << " " << key;
            if (std::string(locale) != "en-us") {
                EXPECT_NE(handler.Translate(key), english.Translate(key)) << locale << " " << key << " is English";
            }
        }
    }
}

}  // namespace

// ---- the home screen in every place ----

namespace {

using Lexaline::Art::PlaceIndexColorDict;
using Lexaline::MetaContracts::MetaPlaceData;
using Lexaline::MetaContracts::PlaceDefinition;

bool IsFallback(Engine::Color color) {
    const Engine::Color pink = PlaceIndexColorDict::UnmappedColor;
    return color.r == pink.r && color.g == pink.g && color.b == pink.b;
}

std::string PathOf(const Engine::GameObject* object) {
    std::string path = object->Name();
    for (const Engine::GameObject* up = object->Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

class PlaceThemeTest : public HomeTesting::HomeTest {
protected:
    void SetUp() override {
        BootToProject();
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Engine::PlayerPrefs::SetInt("language_ever_selected", 1);
        LoadHome();
        driver.Step(120);
        std::string problem;
        const auto asset = Engine::Resources::LoadText(Lexaline::Meta::Data::CONFIG_PATH);
        ASSERT_NE(asset, nullptr);
        const auto config = Lexaline::Meta::Data::ReadConfig(asset->text, problem);
        ASSERT_TRUE(config.has_value()) << problem;
        for (std::size_t story = 0; story < config->Stories->size(); ++story) {
            for (const auto& place : *(*config->Stories)[story]->Places) places.push_back({place, static_cast<int>(story)});
        }
        ASSERT_GT(places.size(), 1u);
    }

    // Publishes the place as the meta service does on a choice, and lets the views follow it.
    void Show(std::size_t at) {
        const PlaceDefinition& p = *places[at].place;
        MetaPlaceData::SetCurrentPlace(p.Index, p.LocalizationKey, p.DescriptionLocalizationKey, p.BackgroundName,
                                       p.FrameName, p.Palette, places[at].story, p.Index == 0, 0.5f,
                                       p.AfterClaimCommunicationTitleLocalizationKey,
                                       p.AfterClaimCommunicationDescriptionLocalizationKey);
        driver.Step(60);
    }

    // Every graphic of the scene, shown or not, drawn in the fallback colour.
    static std::vector<std::string> Unthemed() {
        std::vector<std::string> found;
        for (Engine::Graphic* graphic : Engine::GameObject::FindObjectsOfType<Engine::Graphic>(true)) {
            if (IsFallback(graphic->GetColor())) found.push_back(PathOf(graphic->GetGameObject()));
        }
        return found;
    }

    // The colour of the image on the object at the end of `path` ("Parent/Child").
    static Engine::Color ImageColour(const std::string& path) {
        for (Engine::Image* image : Engine::GameObject::FindObjectsOfType<Engine::Image>(true)) {
            const std::string at = PathOf(image->GetGameObject());
            if (at.size() >= path.size() && at.compare(at.size() - path.size(), path.size(), path) == 0) {
                return image->GetColor();
            }
        }
        ADD_FAILURE() << "no image at " << path;
        return {};
    }

    void Picture(const std::string& folder, const std::string& name) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(folder + "/" + name, frame.width, frame.height, frame.rgba.data(), error)) << error;
    }

    struct Place {
        std::shared_ptr<PlaceDefinition> place;
        int story = 0;
    };
    std::vector<Place> places;
};

TEST_F(PlaceThemeTest, NoHomeViewShowsTheFallbackColourInAnyPlace) {
    for (std::size_t at = 0; at < places.size(); ++at) {
        SCOPED_TRACE("place " + std::to_string(places[at].place->Index));
        Show(at);
        EXPECT_EQ(Unthemed(), std::vector<std::string>{});
    }
    // The settings over the home screen, in the last place.
    SceneService()->OpenView(true);
    driver.Step(60);
    EXPECT_EQ(Unthemed(), std::vector<std::string>{});
}

// A harbour place and a forest place: the bars, the settings button and the start button take each place's colours.
TEST_F(PlaceThemeTest, TheHomeWidgetsTakeTheColoursOfThePlace) {
    auto firstOfStory = [&](int story) {
        for (std::size_t at = 0; at < places.size(); ++at) {
            if (places[at].story == story) return at;
        }
        ADD_FAILURE() << "no place in story " << story;
        return std::size_t{0};
    };
    const std::vector<std::string> widgets = {"MainMenuUIView/CoinBar", "MainMenuUIView/SettingsButton",
                                              "/StartLevelButton"};
    std::vector<std::vector<Engine::Color>> seen;
    for (const int story : {1, 2}) {
        Show(firstOfStory(story));
        std::vector<Engine::Color> colours;
        for (const std::string& name : widgets) colours.push_back(ImageColour(name));
        seen.push_back(colours);
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) EXPECT_NE(seen[0][i], seen[1][i]) << widgets[i];
}

// The welcome, the daily gift and the language selector (opened from the home settings), each over a fresh home
// screen in the first place of two stories: none shows the fallback colour and their main parts change colour with
// the place. With LEXALINE_THEME_PICTURES naming a folder, a picture of each is written there.
TEST_F(PlaceThemeTest, TheWelcomeTheDailyGiftAndTheLanguageSelectorTakeTheColoursOfThePlace) {
    const char* folder = std::getenv("LEXALINE_THEME_PICTURES");
    const auto inPlace = [&](std::size_t at) {
        LoadHome();
        driver.Step(60);
        Show(at);
    };
    const auto look = [&](const std::string& what, std::size_t at, std::vector<Engine::Color>& colours,
                          const std::vector<std::string>& parts) {
        EXPECT_EQ(Unthemed(), std::vector<std::string>{}) << what;
        for (const std::string& part : parts) colours.push_back(ImageColour(part));
        if (folder && *folder) {
            Picture(folder, "theme-" + what + "-place-" + std::to_string(places[at].place->Index) + ".png");
        }
    };
    const auto visit = [&](std::size_t at) {
        SCOPED_TRACE("place " + std::to_string(places[at].place->Index));
        std::vector<Engine::Color> colours;
        // The welcome (its view paints itself for the place when it wakes), over the home screen's top canvas.
        inPlace(at);
        Engine::GameObject* welcome = Lexaline::MainMenu::Welcome::WelcomeViewTemplate()->Instantiate(
            Engine::Canvas::InSortingOrder().back()->GetGameObject());
        driver.Step();
        look("welcome", at, colours, {"WelcomeView"});
        Engine::Object::DestroyImmediate(welcome);

        inPlace(at);
        Send(Lexaline::GlobalSignals::Economy::DailyGiftAdminForceOpen{});
        driver.Step(90);
        EXPECT_NE(Engine::GameObject::Find("DailyGiftView"), nullptr);
        look("daily-gift", at, colours, {"StageA/ClaimButton", "StageB/Timer", "TopElements/Close"});

        inPlace(at);
        SceneService()->OpenView(true);
        driver.Step(40);
        Click(Engine::GameObject::Find("MainMenuSettingsView")
                  ->GetComponent<Lexaline::Settings::MainMenu::View>()
                  ->LanguageButtonWidget()
                  ->GetGameObject());
        driver.Step(40);
        EXPECT_NE(Engine::GameObject::Find("LanguageSelectorView"), nullptr);
        look("language-selector", at, colours, {"Content/ContinueButton", "/LanguageButton"});
        return colours;
    };
    std::vector<std::size_t> firsts;
    for (const int story : {1, 2}) {
        const auto first = std::find_if(places.begin(), places.end(), [story](const Place& p) { return p.story == story; });
        ASSERT_NE(first, places.end()) << "no place in story " << story;
        firsts.push_back(static_cast<std::size_t>(first - places.begin()));
    }
    const std::vector<Engine::Color> one = visit(firsts[0]);
    const std::vector<Engine::Color> other = visit(firsts[1]);
    ASSERT_EQ(one.size(), other.size());
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_NE(one[i], other[i]) << "part " << i;
}

TEST_F(PlaceThemeTest, PicturesOfTheHomeScreenInAPlaceOfEachStory) {
    const char* folder = std::getenv("LEXALINE_THEME_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_THEME_PICTURES to a folder";
    int lastStory = -1;
    for (std::size_t at = 0; at < places.size(); ++at) {
        if (places[at].story == lastStory || places[at].story == 0) continue;
        lastStory = places[at].story;
        Show(at);
        Picture(folder, "theme-home-place-" + std::to_string(places[at].place->Index) + ".png");
    }
}

}  // namespace
