// The game's shipped content read with the game's own record types: the configuration resources hold values a new
// player can play with, every shipped level set has its first-level order, its two tutorial words and its rigged
// first hint, the sets offer the levels those features wait for, and the text tables hold every key the game asks for
// in every language with the same placeholders.

#include <gtest/gtest.h>

#include <algorithm>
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

#include "Engine/Runtime/Resources.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/Coins/InGameRewarded/InGameRewarded.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/Economy/HintCoinPriceProvider.h"
#include "_Game/Gameplay/Tutorial/TutorialState.h"
#include "_Game/Hint/Data.h"
#include "_Game/HintGameplay/Tutorial/HintTutorial.h"
#include "_Game/Levels/LevelGrid.h"
#include "_Game/Levels/LevelSet.h"
#include "_Game/MainMenu/RateUs/RateUs.h"
#include "_Game/MainMenu/RemoveAds/RemoveAds.h"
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
    static const std::regex placeholder(R"(<(number|firstword|secondword|character)>|\{\d+\})");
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
}

}  // namespace
