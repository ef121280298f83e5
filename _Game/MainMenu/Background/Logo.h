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

#include <map>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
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

}  // namespace Lexaline::MainMenu::Background
