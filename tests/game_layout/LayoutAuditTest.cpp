// The layout audit (LayoutAudit.h) of every screen and popup the scripted whole session reaches (the language
// selector, the welcome, the guided level with its banners, the win, the home screen with its prompt, greeting, side
// buttons and start button, a level with its tray and top bar, the level settings, the daily gift and its window, the
// home settings, the place popup, explore and the carousel, the event bar, popup and info, the daily quests and their
// info, support and the FAQ, the admin panel), on each screen size the game supports, in each of its seven languages:
// English with the round of the language selector, then each other language from its first launch. In a language
// but English, a text drawn as the English run drew it at the same place is flagged unless that language's texts say
// the same (a name) or it holds no letter (a number).
//
// In the guided level a tray piece is also dragged past the screen's top-right corner and held under the tutorial's
// banner ("dragged-piece"): it must stay whole on the screen and be drawn over the banner.
//
// In the event popup, no row of the mission ladder is cut by the list's top edge, under the popup's header.
//
// Beside the session: the home offers, the coin shop and the quit prompt of a returning player (PlayOffers), and the
// largest boards with their tray, top bar and the banner of a hint taken (AuditTheLargestBoards).
//
// LEXALINE_LAYOUT_PICTURES=<folder> also saves a small picture of each state, in English, Russian and Turkish.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Runtime/Screen.h"
#include "Quillon/Views/SafeAreaAdjuster.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "Tamber/RemoteConfig/ValueSet.h"
#include "Tamber/UserData/UserData.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Player/PlayerLevelData.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_layout/LayoutAudit.h"
#include "tests/game_whole/session/Headless.h"
#include "tests/game_whole/session/LaterPhases.h"
#include "tests/game_whole/session/WholeSession.h"

namespace {

using Kovrin::Tamber::Tools::Language;
using Kovrin::Tamber::Tools::Localization;

struct ScreenSize {
    const char* name;
    int width;
    int height;
    float dpi;           // 0: the player's default
    const char* device;  // a simulated device: its safe area
};

const ScreenSize Sizes[] = {
    {"Phone540x1170", 540, 1170, 0, nullptr},
    {"Phone1080x1920", 1080, 1920, 420, nullptr},
    {"Phone1170x2532", 1170, 2532, 0, nullptr},
    {"IPadPro11", 1668, 2388, 0, "IPadPro11"},
    {"IPadPro1293Rd", 2048, 2732, 0, "IPadPro1293Rd"},
};

const Language Languages[] = {Language::English, Language::Turkish, Language::Spanish, Language::Russian,
                              Language::German,  Language::Italian, Language::French};

std::string Code(Language language) { return Lexaline::Core::LocalizationExtensions::LanguageCode(language); }

// The screen and what the game reads of it, as the program sets them from its command line.
void ApplyScreen(Engine::Testing::TestDriver& driver, const ScreenSize& size) {
    driver.SetScreen(size.width, size.height);
    if (size.dpi > 0) Engine::Screen::SetDpi(size.dpi);
    const auto* device =
        size.device ? Kovrin::Quillon::View::SafeAreaAdjuster::FindDevice(size.device) : nullptr;
    Engine::Screen::SetSafeArea(device ? device->portraitSafeArea
                                       : Engine::Rect{0, 0, static_cast<float>(size.width),
                                                      static_cast<float>(size.height)});
    Kovrin::Quillon::View::SafeAreaAdjuster::SetDeviceSimulation(device != nullptr);
}

// A small picture of the frame on screen (blocks of n x n pixels averaged, about 280 pixels wide), for review.
void SavePicture(Engine::Testing::TestDriver& driver, const std::string& file) {
    auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    if (!renderer.Enabled()) renderer.Enable();
    renderer.RenderNow();
    const Engine::Render::Surface& frame = renderer.Frame();
    const int step = std::max(1, (frame.width + 140) / 280);
    const int w = frame.width / step;
    const int h = frame.height / step;
    std::vector<std::uint8_t> small(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < step; ++dy) {
                    for (int dx = 0; dx < step; ++dx) {
                        sum += frame.rgba[(static_cast<std::size_t>(y * step + dy) * frame.width + x * step + dx) * 4 +
                                          c];
                    }
                }
                small[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(sum / (step * step));
            }
        }
    }
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::string error;
    Engine::WritePng(file, w, h, small.data(), error);
}

// The folder of review pictures asked for, in the languages they are taken in (English, Russian, Turkish), or "".
std::string PictureFolder(Language language) {
    const char* folder = std::getenv("LEXALINE_LAYOUT_PICTURES");
    const bool wanted = language == Language::English || language == Language::Russian || language == Language::Turkish;
    return folder && wanted ? std::string(folder) : std::string();
}

// Keeps, per state of the session, what the audit found and the texts drawn.
class AuditHost : public WholeSession::SessionHost {
public:
    AuditHost(Engine::Testing::TestDriver& driver, std::string pictures)
        : _driver(driver), _pictures(std::move(pictures)) {}
    void Frame() override { _driver.Step(); }
    void Pointer(Engine::PointerEventKind kind, Engine::Vector2 screen) override {
        Engine::Input::QueuePointer({kind, 0, screen});
    }
    bool Picture(const std::string& name) override {
        // "07-home" -> "home": the same state in every run.
        const std::string state = name.substr(name.find('-') + 1);
        frames[state] = LayoutAudit::Look();
        if (state == "event-popup") LookAtTheLadderRows(frames[state]);
        if (!_pictures.empty()) Save(state);
        if (state == "tutorial-level-1") {
            WatchTheRipples();
            HoldAPieceOffTheCorner();
        }
        return false;
    }
    std::map<std::string, LayoutAudit::Frame> frames;

private:
    // The event popup's ladder, scrolled to the current mission: no row's card is cut by the top edge of the list
    // (it would read as a row half under the popup's header); rows cut at the bottom edge show that the list goes on.
    static void LookAtTheLadderRows(LayoutAudit::Frame& frame) {
        const Engine::GameObject* scroll = nullptr;
        for (const Engine::GameObject* node : Engine::GameObject::AllObjects()) {
            if (node->Name() == "Scroll" && node->ActiveInHierarchy() && node->Parent() &&
                node->Parent()->Name() == "Active") {
                scroll = node;
            }
        }
        if (!scroll) {
            frame.findings.push_back({"ladder", "no mission list in the event popup"});
            return;
        }
        const auto top = [](const Engine::GameObject* node) {
            const auto corners = Engine::RectTransform::Of(node)->GetWorldCorners();
            return std::pair{std::min(corners[0].y, corners[2].y), std::max(corners[0].y, corners[2].y)};
        };
        const float viewTop = top(scroll).second;
        for (const Engine::GameObject* node : Engine::GameObject::AllObjects()) {
            if (node->Name() != "Card" || !node->ActiveInHierarchy() || !node->Parent() ||
                node->Parent()->Name() != "MissionRow") {
                continue;
            }
            const auto [low, high] = top(node);
            // World units: a fiftieth of the card is rounding.
            const float slack = (high - low) * 0.02f;
            if (high > viewTop + slack && low < viewTop - slack) {
                frame.findings.push_back({"covered", "a mission row's card is cut by the top of the event ladder (" +
                                                         std::to_string(high - viewTop) + " of " +
                                                         std::to_string(high - low) + " above it)"});
            }
        }
    }

    // The tutorial's rings around the piece to take, over two seconds of their spreading: looked at as "ripples"
    // (each ring whole on the screen in every frame, not cut by its edge).
    void WatchTheRipples() {
        LayoutAudit::Frame frame;
        const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::Width()),
                                  static_cast<float>(Engine::Screen::Height())};
        int seen = 0;
        for (int i = 0; i < 120 && frame.findings.empty(); ++i) {
            Frame();
            for (const Engine::GameObject* node : Engine::GameObject::AllObjects()) {
                if (node->Name() != "RippleRing" || !node->ActiveInHierarchy()) continue;
                const auto* rect = node->GetComponent<Engine::RectTransform>();
                if (!rect) continue;
                ++seen;
                const Engine::Rect r = rect->GetRect();
                const Engine::Affine2D map = Engine::RectToScreen(node);
                for (Engine::Vector2 p : {Engine::Vector2{r.x, r.y}, Engine::Vector2{r.xMax(), r.yMax()}}) {
                    const Engine::Vector2 at = map.Apply(p);
                    if (at.x < screen.x - 0.5f || at.y < screen.y - 0.5f || at.x > screen.xMax() + 0.5f ||
                        at.y > screen.yMax() + 0.5f) {
                        frame.findings.push_back({"outside", "a ripple ring reaches (" + std::to_string(at.x) + "," +
                                                                 std::to_string(at.y) + ") beyond the screen"});
                        break;
                    }
                }
            }
        }
        if (seen == 0) frame.findings.push_back({"ripples", "no ripple ring was drawn in the guided level"});
        frames["ripples"] = std::move(frame);
    }

    // The tutorial's piece dragged from the tray past the screen's top-right corner and held there, under the
    // tutorial's banner: looked at as "dragged-piece" (its letters inside the screen, the piece drawn over the
    // banner), then let go where it came from.
    void HoldAPieceOffTheCorner() {
        const std::vector<Lexaline::GameplayContracts::IPiece*> deck = WholeSession::DeckPieces();
        auto* camera = Engine::Camera::Main();
        if (deck.empty() || !camera) return;
        for (Lexaline::GameplayContracts::IPiece* piece : deck) {
            const Engine::Vector3 at = camera->WorldToScreenPoint(piece->CenterTransform()->WorldPosition());
            const Engine::Vector2 start{at.x, at.y};
            const Engine::Vector2 corner{static_cast<float>(Engine::Screen::Width()) + 120,
                                         static_cast<float>(Engine::Screen::Height()) + 120};
            Pointer(Engine::PointerEventKind::Down, start);
            Frame();
            for (int step = 1; step <= 16; ++step) {
                const float t = static_cast<float>(step) / 16.0f;
                Pointer(Engine::PointerEventKind::Move, start + (corner - start) * t);
                Frame();
            }
            for (int i = 0; i < 10; ++i) Frame();
            const bool held = piece->GetPositionState() == Lexaline::GameplayContracts::PositionState::Dragging;
            if (held) {
                LayoutAudit::Frame frame = LayoutAudit::Look();
                int pieceTop = -1, bannerTop = -1, order = 0;
                for (Engine::Graphic* g : Engine::Graphic::GraphicsInDrawOrder()) {
                    for (const Engine::GameObject* o = g->GetGameObject(); o; o = o->Parent()) {
                        if (o == piece->RectTransform()->GetGameObject()) pieceTop = order;
                        if (o->Name() == "GameplayInfoView" &&
                            Engine::CanvasGroup::EffectiveFor(g->GetGameObject()).alpha > 0.05f) {
                            bannerTop = order;
                        }
                    }
                    ++order;
                }
                if (bannerTop > pieceTop) {
                    frame.findings.push_back({"order", "the dragged piece is drawn under the gameplay banner"});
                }
                frames["dragged-piece"] = std::move(frame);
            }
            for (int step = 15; step >= 0; --step) {
                const float t = static_cast<float>(step) / 16.0f;
                Pointer(Engine::PointerEventKind::Move, start + (corner - start) * t);
                Frame();
            }
            Pointer(Engine::PointerEventKind::Up, start);
            for (int i = 0; i < 40; ++i) Frame();
            if (held) return;
        }
    }

    void Save(const std::string& state) { SavePicture(_driver, _pictures + "/" + state + ".png"); }

    Engine::Testing::TestDriver& _driver;
    std::string _pictures;
};

// The level of the returning player the home offers are looked at with: past the first 9x9 board.
constexpr int OffersLevel = 30;

using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;

// The back key, pressed for one frame.
void BackKey(WholeSession::Script& script) {
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    script.Wait(1.0 / 60.0);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    script.Wait(1.0 / 60.0);
}

// Closes what is open on the home screen as a player would: the remove-ads offer by its bar's close button, the
// daily gift (it comes up by itself on the first home screen of the day, and cannot be closed before its claim) by
// its claim and then its window's close button, anything else with the back key.
bool CloseThePopups(WholeSession::Script& script, const std::string& what) {
    for (int i = 0; i < 12 && OpenedPopups::IsAnyPopupOpened(); ++i) {
        if (Engine::GameObject* close = OpenedPopups::IsPopupOpened(PopupNames::RemoveAds)
                                            ? WholeSession::VisibleIn("RemoveAdsSafeAreaView", "CloseButton")
                                            : nullptr) {
            script.Tap(close);
        } else if (Engine::GameObject* claim = WholeSession::Visible("ClaimButton")) {
            script.Click(claim);
            script.Wait(2.0);
        } else if (Engine::GameObject* window = WholeSession::VisibleIn("DailyGiftSafeAreaView", "Close")) {
            script.Click(window);
        } else {
            BackKey(script);
        }
        script.Wait(1.0);
    }
    return script.WaitFor(what + " to close", [] { return !OpenedPopups::IsAnyPopupOpened(); }, 3);
}

// Waits for the popup to open and settle, looks at it as `state`, and closes what is open.
bool LookAtPopup(WholeSession::Script& script, PopupNames popup, const std::string& state) {
    if (!script.WaitFor(state, [popup] { return OpenedPopups::IsPopupOpened(popup); }, 5)) return false;
    script.Wait(1.5);
    script.Shot(state);
    return CloseThePopups(script, state);
}

bool HomeScene(WholeSession::Script& script) {
    return script.WaitFor("the home scene", [] { return WholeSession::ActiveSceneName() == "MainMenu"; }, 30);
}

bool ShopAndQuitPrompt(WholeSession::Script& script) {
    if (!HomeScene(script)) return false;
    if (!LookAtPopup(script, PopupNames::RemoveAds, "remove-ads-offer")) return false;
    if (!script.HomeAtRest("the home after the remove-ads offer")) return false;
    script.Shot("home-coin-bar");
    Engine::GameObject* coinBar = WholeSession::VisibleIn("MainMenuUIView", "CoinBar");
    if (!coinBar) return script.Fail("no coin bar on the home screen");
    script.Tap(coinBar);
    if (!LookAtPopup(script, PopupNames::CoinOffer, "coin-shop")) return false;
    if (!script.HomeAtRest("the home after the coin shop")) return false;
    BackKey(script);
    return LookAtPopup(script, PopupNames::CloseGameConfirmation, "quit-prompt");
}

bool RemoveAdsButton(WholeSession::Script& script) {
    if (!HomeScene(script)) return false;
    script.Wait(2.0);
    if (!CloseThePopups(script, "the daily gift")) return false;
    if (!script.HomeAtRest("the home with the remove-ads button")) return false;
    script.Shot("home-remove-ads-button");
    Engine::GameObject* button = WholeSession::Visible("RemoveAdsButton");
    if (!button) return script.Fail("no remove-ads side button");
    script.Tap(button);
    return LookAtPopup(script, PopupNames::RemoveAds, "remove-ads-offer-button");
}

// The words of a text, without digits, signs, placeholders and tags: "Level {0}" and "Level 5" have the same.
std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words(1);
    int depth = 0;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '{' || c == '<') ++depth;
        if (depth == 0 && (std::isalpha(u) || u >= 0x80 || c == '\'' || c == '-')) {
            words.back() += c;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
        if ((c == '}' || c == '>') && depth > 0) --depth;
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

std::string Words(const std::string& text) {
    std::string out;
    for (const std::string& word : WordsOf(text)) out += (out.empty() ? "" : " ") + word;
    return out;
}

// Roman numerals (the quest tiers) read the same in every language.
bool RomanNumeral(const std::string& text) {
    return !text.empty() && text.find_first_not_of("IVX") == std::string::npos;
}

class LayoutAuditTest : public WholeSession::HeadlessTest, public ::testing::WithParamInterface<ScreenSize> {
public:
    struct Run {
        std::string failure;
        std::map<std::string, LayoutAudit::Frame> frames;
        // The texts of the language's table, as Words gives them.
        std::set<std::string> own;
        // Every word of those texts, for a text made of them ("3d 22h" from the day and hour letters).
        std::set<std::string> ownWords;

        // Takes in the language's texts, when the game is in that language at the end of the run.
        void TakeOwnTexts(Language language) {
            if (Localization::GetLanguage() != language) return;
            for (const auto& [key, value] : Localization::Instance()) {
                own.insert(Words(value));
                for (std::string& word : WordsOf(value)) ownWords.insert(std::move(word));
            }
        }
    };

protected:

    // A new player's two boots in that language, from a data folder emptied before.
    Run Play(Language language) {
        const ScreenSize& size = GetParam();
        const std::string folder = PictureFolder(language);
        AuditHost audit(driver, folder.empty() ? "" : folder + "/" + size.name + "-" + Code(language));
        Run run;
        Localization::SystemLanguage = language;
        ApplyScreen(driver, size);
        Boot();
        WholeSession::Script first(audit);
        WholeSession::Result result = first.RunFirstBoot();
        if (result.ok) {
            Restart();
            Localization::SystemLanguage = language;
            WholeSession::LaterPhases::PrepareBoot();
            ApplyScreen(driver, size);
            Boot();
            WholeSession::Script second(audit, result);
            second.languageRound = language == Language::English;
            WholeSession::LaterPhases::Register(second);
            result = second.RunAfterRestart();
        }
        if (!result.ok) run.failure = result.failure + "\n" + WholeSession::Lines(result.journal);
        run.frames = std::move(audit.frames);
        run.TakeOwnTexts(language);
        // A new player next: the data folder emptied, the process state too.
        Restart(true);
        Localization::SystemLanguage.reset();
        return run;
    }

    // The home offers, the coin shop and the quit prompt, which the session does not reach: a returning player at
    // level OffersLevel (past the first 9x9 board, so the home shows its coin bar) in that language, twice from an
    // emptied data folder. First with the remove-ads offer due at that level and four levels on: the offer opens by
    // itself ("remove-ads-offer", its bottom line counting the levels to the next one), the back key closes it, the
    // home with its coin bar ("home-coin-bar"), the coin bar opens the shop ("coin-shop"), the back key closes it and
    // on the home screen opens the quit prompt ("quit-prompt"), closed by a second back. Then with the offer's last
    // level behind the player: the home shows the remove-ads side button ("home-remove-ads-button"), which opens the
    // offer ("remove-ads-offer-button", "Continue with ads").
    Run PlayOffers(Language language) {
        const ScreenSize& size = GetParam();
        const std::string folder = PictureFolder(language);
        AuditHost audit(driver, folder.empty() ? "" : folder + "/" + size.name + "-" + Code(language));
        Run run;
        const std::string due = std::to_string(OffersLevel);
        for (const std::string& noAds : {due + "," + std::to_string(OffersLevel + 4), std::to_string(OffersLevel - 1)}) {
            // The level opened once at start sets the player's level; the next boot is the returning player's.
            Localization::SystemLanguage = language;
            Engine::PlayerPrefs::SetInt("language_ever_selected", 1);
            Kovrin::Tamber::Core::UserData::SetProgress(OffersLevel);
            Lexaline::GameplaySession::SetStartLevel(OffersLevel);
            ApplyScreen(driver, size);
            Boot();
            WholeSession::Script first(audit);
            first.WaitFor("the level at start", WholeSession::LevelOpen, 20);
            Lexaline::GameplaySession::SetStartLevel(std::nullopt);
            // The first 9x9 board done, as the player's own wins would have recorded it.
            Lexaline::Core::PersistentDataService::SaveData(Lexaline::Player::PlayerLevelData::First9x9Key, true);
            using Kovrin::Tamber::Core::BaseRemoteConfigManager;
            Engine::PlayerPrefs::SetString(
                BaseRemoteConfigManager::LAST_FETCHED_KEY,
                Kovrin::Tamber::Core::ValueSetText::Write(
                    {{"noads_offer", R"({"continueWithNoAds":[)" + noAds + R"(],"continueWithAds":[]})"}}));
            Restart();
            Localization::SystemLanguage = language;
            ApplyScreen(driver, size);
            Boot();
            WholeSession::Script script(audit);
            if (first.Current().failure.empty()) {
                if (noAds.find(',') != std::string::npos) {
                    ShopAndQuitPrompt(script);
                } else {
                    RemoveAdsButton(script);
                }
            }
            for (WholeSession::Script* s : {&first, &script}) {
                if (run.failure.empty() && !s->Current().failure.empty()) run.failure = s->Current().failure;
            }
            run.TakeOwnTexts(language);
            Restart(true);
        }
        Localization::SystemLanguage.reset();
        for (auto& [state, frame] : audit.frames) run.frames[state] = std::move(frame);
        return run;
    }
};

// The findings of one language's run, and in a language but English the texts drawn as the English run drew them.
void Collect(const std::string& code, bool isEnglish, const LayoutAuditTest::Run& run,
             const std::map<std::string, LayoutAudit::Frame>& english, std::vector<std::string>& findings) {
    for (const auto& [state, frame] : run.frames) {
        for (const LayoutAudit::Finding& f : frame.findings) {
            // The SDK's admin button floats over everything on purpose, its panel included.
            if (f.rule == "hit" && f.text.starts_with("TamberCanvas/TamberAdminPanelButton/")) continue;
            findings.push_back(code + " " + state + " [" + f.rule + "] " + f.text);
        }
        if (isEnglish) continue;
        const auto before = english.find(state);
        if (before == english.end()) continue;
        for (const auto& [path, text] : frame.texts) {
            const auto same = before->second.texts.find(path);
            if (same == before->second.texts.end() || same->second != text || !LayoutAudit::HasLetters(text)) {
                continue;
            }
            // The language's own text (a name, a word it shares with English), a sign drawn as a letter ("X",
            // "i"), the SDK's admin tools, which are the developers' and English only, or the FAQ panel, which
            // shows the help centre's articles and labels in the help centre's locale (the sample one's is en-us).
            const std::vector<std::string> words = WordsOf(text);
            const bool ownWords = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                return word.size() <= 1 || run.ownWords.contains(word);
            });
            if (run.own.contains(Words(text)) || ownWords || RomanNumeral(text) ||
                path.starts_with("TamberCanvas/TamberAdmin") || path.starts_with("FaqPanel/")) {
                continue;
            }
            findings.push_back(code + " " + state + " [english] " + path + " \"" + text + "\"");
        }
    }
}

std::string Report(const std::vector<std::string>& findings) {
    std::string report;
    for (const std::string& f : findings) report += f + "\n";
    return report;
}

TEST_P(LayoutAuditTest, EveryScreenOfTheSessionInEveryLanguageReadsWholeAndNothingCoversWhatItMustNot) {
    std::map<std::string, LayoutAudit::Frame> english;
    std::vector<std::string> findings;
    for (Language language : Languages) {
        const std::string code = Code(language);
        Run run = Play(language);
        EXPECT_TRUE(run.failure.empty()) << code << ": " << run.failure;
        EXPECT_GE(run.frames.size(), 20u) << code << ": the session reached too few screens";
        EXPECT_TRUE(run.frames.contains("dragged-piece")) << code << ": no piece was held past the screen's corner";
        Collect(code, language == Language::English, run, english, findings);
        if (language == Language::English) english = std::move(run.frames);
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings on " << GetParam().name << ":\n" << Report(findings);
}

TEST_P(LayoutAuditTest, TheHomeOffersTheCoinShopAndTheQuitPromptInEveryLanguageReadWhole) {
    std::map<std::string, LayoutAudit::Frame> english;
    std::vector<std::string> findings;
    for (Language language : Languages) {
        const std::string code = Code(language);
        Run run = PlayOffers(language);
        EXPECT_TRUE(run.failure.empty()) << code << ": " << run.failure;
        for (const char* state : {"remove-ads-offer", "home-coin-bar", "coin-shop", "quit-prompt",
                                  "home-remove-ads-button", "remove-ads-offer-button"}) {
            EXPECT_TRUE(run.frames.contains(state)) << code << ": " << state << " was not reached";
        }
        Collect(code, language == Language::English, run, english, findings);
        if (language == Language::English) english = std::move(run.frames);
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings on " << GetParam().name << ":\n" << Report(findings);
}

// The largest boards, which the session does not open: level 60 (15x15) and level 24 (12x12) of the language's set,
// opened at start as a player past the first levels would, with their full tray and top bar; the launch scene on
// the way, and the banner a hint taken with the hint button shows.
std::vector<std::string> AuditTheLargestBoards(Engine::Testing::TestDriver& driver, const ScreenSize& size,
                                               Language language, bool takeAHint,
                                               const std::function<void(bool)>& restart) {
    std::vector<std::string> findings;
    const std::string code = Code(language);
    const std::string pictures = PictureFolder(language);
    for (const auto& [level, name] : {std::pair{60, "15x15"}, std::pair{24, "12x12"}}) {
        Localization::SystemLanguage = language;
        ApplyScreen(driver, size);
        Kovrin::Tamber::Core::UserData::SetProgress(level);
        Lexaline::GameplaySession::SetStartLevel(level);
        restart(false);
        ApplyScreen(driver, size);
        // The launch scene, in its first frames.
        driver.Step(3, 1.0 / 60.0);
        for (const LayoutAudit::Finding& f : LayoutAudit::Look().findings) {
            findings.push_back(code + " launch [" + f.rule + "] " + f.text);
        }
        bool board = false;
        for (int i = 0; i < 400 && !board; ++i) {
            driver.Step(1, 0.05);
            for (const Engine::GameObject* node : Engine::GameObject::AllObjects()) {
                board = board || (node->Name() == "BoardCell" && node->ActiveInHierarchy());
            }
        }
        EXPECT_TRUE(board) << code << " " << name << ": the level did not open";
        driver.Step(120, 1.0 / 60.0);
        for (const LayoutAudit::Finding& f : LayoutAudit::Look().findings) {
            if (f.rule == "hit" && f.text.starts_with("TamberCanvas/TamberAdminPanelButton/")) continue;
            findings.push_back(code + " " + name + " [" + f.rule + "] " + f.text);
        }
        // A hint taken with the hint button: the banner naming the letter revealed.
        const Engine::GameObject* button = nullptr;
        for (const Engine::GameObject* node : Engine::GameObject::AllObjects()) {
            if (node->Name() == "HintButton" && node->ActiveInHierarchy()) button = node;
        }
        EXPECT_NE(button, nullptr) << code << " " << name << ": no hint button";
        if (button && takeAHint) {
            const Engine::Rect r = button->GetComponent<Engine::RectTransform>()->GetRect();
            const Engine::Vector2 at =
                Engine::RectToScreen(button).Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            Engine::Input::QueuePointer({Engine::PointerEventKind::Down, 0, at});
            driver.Step(2, 1.0 / 60.0);
            Engine::Input::QueuePointer({Engine::PointerEventKind::Up, 0, at});
            // The letter's trail flown, the banner up.
            driver.Step(75, 1.0 / 60.0);
            bool banner = false;
            for (const Engine::GameObject* node : Engine::GameObject::AllObjects()) {
                if (node->Name() != "Banner" || !node->ActiveInHierarchy()) continue;
                banner = banner || Engine::CanvasGroup::EffectiveFor(node).alpha > 0.5f;
            }
            EXPECT_TRUE(banner) << code << " " << name << ": no banner after the hint was taken";
            for (const LayoutAudit::Finding& f : LayoutAudit::Look().findings) {
                if (f.rule == "hit" && f.text.starts_with("TamberCanvas/TamberAdminPanelButton/")) continue;
                findings.push_back(code + " " + name + " hint-used [" + f.rule + "] " + f.text);
            }
            if (!pictures.empty()) {
                SavePicture(driver, pictures + "/" + size.name + "-" + code + "-level-" + name + "-hint.png");
            }
        }
        Lexaline::GameplaySession::SetStartLevel(std::nullopt);
        restart(true);
        Localization::SystemLanguage.reset();
    }
    return findings;
}

TEST_P(LayoutAuditTest, TheLargestBoardsKeepClearOfTheTrayAndTheTopBar) {
    const std::vector<std::string> findings =
        AuditTheLargestBoards(driver, GetParam(), Language::English, false, [this](bool after) {
            if (after) Restart(true); else Boot();
        });
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings on " << GetParam().name << ":\n" << Report(findings);
}

// A hint taken on those boards, in each language: the banner naming the letter revealed keeps clear of their top row.
TEST_P(LayoutAuditTest, TheHintsBannerKeepsClearOfTheLargestBoards) {
    std::vector<std::string> findings;
    for (Language language : Languages) {
        for (std::string& f : AuditTheLargestBoards(driver, GetParam(), language, true, [this](bool after) {
                 if (after) Restart(true); else Boot();
             })) {
            findings.push_back(std::move(f));
        }
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings on " << GetParam().name << ":\n" << Report(findings);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutAuditTest, ::testing::ValuesIn(Sizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.name); });

}  // namespace
