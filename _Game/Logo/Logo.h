#pragma once
// The game's title drawn as a grid of letter cells: per row, a letter label (MyText) and a dot image at each cell; a
// cell shows either its letter or, where the title row has ".", the dot. UpdateLogoView fills the grid for the
// current language and view theme: every dot image gets the theme's dot picture, each label the character of its
// cell, and a letter cell its theme colour at once.
//
// The rows in use (GetNameParts) are the built-in title rows of the current language, three rows of three
// characters, or with custom names the editor-given rows (Turkish and Russian have their own). A row is UTF-8 text
// with one character per cell. Needs rows at least as long as its rows of cells, a row of dot images for every row of
// labels, and one of the game's seven languages (KeyNotFoundException otherwise). Main thread.
//
// The widget sits below the screens that show it (the launch view, the home screen's popups), so it keeps the
// namespace it is known by while living in a module of its own. BuildLogoTiles draws one: a square grid of rounded
// tiles in the art data's tile colours, each with a bold centred letter label and a dot of 0.36 of the tile's side,
// the grid centred on `anchor` + `offset` of `parent`; the letters stay empty until UpdateLogoView.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"

namespace Lexaline::MainMenu::Background {

class SerializableImageArray {
public:
    SerializableImageArray() = default;
    explicit SerializableImageArray(std::vector<Engine::Image*> images);
    std::vector<Engine::Image*> Images() const;

private:
    std::vector<Engine::WeakHandle<Engine::Image>> _images;
};

class SerializableMyTextArray {
public:
    SerializableMyTextArray() = default;
    explicit SerializableMyTextArray(std::vector<BetterComponents::MyText*> myTexts);
    std::vector<BetterComponents::MyText*> MyTexts() const;

private:
    std::vector<Engine::WeakHandle<BetterComponents::MyText>> _myTexts;
};

class Logo : public Engine::Component {
public:
    // The editor fields.
    struct Fields {
        Art::ViewTypeColorDict textColorDict;
        Art::ViewTypeSpriteDict dotSpriteDict;
        std::vector<SerializableImageArray> dotImages;
        std::vector<SerializableMyTextArray> characters;
        bool useCustomNames = false;
        std::vector<std::string> customNameParts;
        std::vector<std::string> customNamePartsTurkish;
        std::vector<std::string> customNamePartsRussian;
    };

    Logo() = default;
    explicit Logo(Fields fields) : _fields(std::move(fields)) {}

    void UpdateLogoView();
    std::vector<std::string> GetNameParts() const;

    // The built-in title rows per language.
    static const std::map<Art::Language, std::vector<std::string>>& LanguageTitleNames();
    // A UTF-8 text cut into its characters (a malformed byte is a character of its own).
    static std::vector<std::string> Characters(const std::string& text);

private:
    Fields _fields;
};

struct LogoTileLayout {
    int side = 3;  // cells a row and rows
    float cellSize = 88;
    float cellGap = 10;
    int fontSize = 56;
    Engine::Vector2 anchor{0.5f, 0.5f};
    Engine::Vector2 offset{0, 0};
    // The tiles' fill and border; none: the art data's (made for the dark launch screen).
    std::optional<Engine::Color> tileFill{}, tileBorder{};
};

// The grid object is named "Logo"; its cells "Cell<row><column>", each with "Letter" and "Dot".
Logo* BuildLogoTiles(Engine::GameObject* parent, const Art::ArtData& art, const LogoTileLayout& layout);

}  // namespace Lexaline::MainMenu::Background
