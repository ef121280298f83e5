/*
 * Draws the title as a grid of tiles and fills it with the letters of the current language.
 * BuildLogoTiles creates the objects and collects labels and dot images row by row into
 * Logo::Fields, which the new component takes over. UpdateLogoView then fetches the title rows,
 * cuts each into UTF-8 characters and walks labels, dots and characters with the same row and
 * column index. That shared indexing is the rule to keep: the lists must stay parallel, so a lost
 * object stays in its list as a null entry. A fresh grid shows its title only after UpdateLogoView
 * has run.
 */
#include "_Game/Logo/Logo.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Text.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Utilities/RectLayout.h"

namespace Lexaline::MainMenu::Background {

namespace {

// Nothing reads this object; it exists for its constructor, which runs at static initialisation.
// The name is plain text, so renaming the class does not change it.
const Engine::TypeRegistrar<Logo, Engine::Component> logoType{"Lexaline.MainMenu.Background.Logo", "Lexaline",
                                                              Engine::TypeFlags::Component};

// Resolves handles without dropping the empty ones: the result has one entry per handle, so index
// j still means column j. Callers must test each pointer for null.
template <class T>
std::vector<T*> Live(const std::vector<Engine::WeakHandle<T>>& handles) {
    std::vector<T*> live;
    live.reserve(handles.size());
    for (const auto& handle : handles) live.push_back(handle.Get());
    return live;
}

template <class T>
std::vector<Engine::WeakHandle<T>> Handles(const std::vector<T*>& objects) {
    return {objects.begin(), objects.end()};
}

// Gives the length a lead byte announces, or 1 for a byte that cannot start a longer sequence:
// ASCII, continuation bytes (0x80 to 0xBF), 0xC0, 0xC1 and anything above 0xF4. For example 0xC4
// gives 2 and 0xE2 gives 3.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

SerializableImageArray::SerializableImageArray(std::vector<Engine::Image*> images) : _images(Handles(images)) {}
std::vector<Engine::Image*> SerializableImageArray::Images() const { return Live(_images); }

SerializableMyTextArray::SerializableMyTextArray(std::vector<BetterComponents::MyText*> myTexts)
    : _myTexts(Handles(myTexts)) {}
std::vector<BetterComponents::MyText*> SerializableMyTextArray::MyTexts() const { return Live(_myTexts); }

const std::map<Art::Language, std::vector<std::string>>& Logo::LanguageTitleNames() {
    using Art::Language;
    // The title word in each language, three letters a row, "." for the cells it leaves free.
    static const std::map<Language, std::vector<std::string>> names = {
        {Language::Turkish, {"LEK", "SAL", "İN."}},  {Language::English, {"LEX", "ALI", "NE."}},
        {Language::Spanish, {"LEX", "ALI", "NA."}},  {Language::German, {"LEX", "ALI", "NE."}},
        {Language::Russian, {"ЛЕК", "САЛ", "ИН."}}, {Language::Italian, {"LEX", "ALI", "NA."}},
        {Language::French, {"LEX", "ALI", "NE."}},
    };
    return names;
}

// Cuts by lead byte and then verifies the continuation bytes. "İN." is the four bytes C4 B0 4E 2E
// and gives three entries, "İ", "N" and ".", so entry j matches cell j where a byte index would
// not. Empty text gives an empty list.
std::vector<std::string> Logo::Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off by the end of the text counts as a single byte, which also keeps
        // text[i + k] below within bounds.
        if (i + length > text.size()) length = 1;
        for (std::size_t k = 1; k < length; ++k) {
            // Setting length to 1 also ends the loop. Only the lead byte is consumed then, and the
            // next round starts at the byte after it.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::vector<std::string> Logo::GetNameParts() const {
    const Art::Language language = Core::LocalizationController::GetLanguage();
    // Custom rows bypass the built-in table, so with them a language missing from that table does
    // not throw. Languages other than Turkish and Russian share customNameParts.
    if (_fields.useCustomNames) {
        if (language == Art::Language::Turkish) return _fields.customNamePartsTurkish;
        if (language == Art::Language::Russian) return _fields.customNamePartsRussian;
        return _fields.customNameParts;
    }
    const auto& names = LanguageTitleNames();
    const auto found = names.find(language);
    if (found == names.end()) {
        throw Engine::KeyNotFoundException("The given key was not present in the dictionary.");
    }
    return found->second;
}

void Logo::UpdateLogoView() {
    const Art::ViewType theme = Art::ViewTypeData::GetViewType();
    const Engine::SpritePtr& dot = _fields.dotSpriteDict[theme];
    const std::vector<std::string> rows = GetNameParts();

    // Covers all dot images, including hidden ones, so a dot that is shown later already has the
    // theme's picture.
    for (const SerializableImageArray& row : _fields.dotImages) {
        for (Engine::Image* image : row.Images()) {
            if (image) image->SetSprite(dot);
        }
    }
    for (std::size_t i = 0; i < _fields.characters.size(); ++i) {
        // at() throws std::out_of_range when there are fewer title rows than label rows; surplus
        // title rows are ignored. Rows handled before the throw keep their new content.
        const std::vector<std::string> cells = Characters(rows.at(i));
        const std::vector<BetterComponents::MyText*> labels = _fields.characters[i].MyTexts();
        const std::vector<Engine::Image*> dots = _fields.dotImages.at(i).Images();
        for (std::size_t j = 0; j < labels.size(); ++j) {
            BetterComponents::MyText* label = labels[j];
            Engine::Image* dotImage = dots.at(j);
            const std::string& character = cells.at(j);
            if (label) label->SetText(character);
            const bool isDot = character == ".";
            if (label) {
                if (isDot) {
                    // The label already holds "." as its text, so it is disabled to leave the cell
                    // to the dot image.
                    label->Disable();
                } else {
                    // The cell may have been a dot in an earlier fill, so the label is enabled
                    // again before it is coloured.
                    label->Enable();
                    label->SetColor(_fields.textColorDict[theme], 0);
                }
            }
            if (dotImage) dotImage->SetEnabled(isDot);
        }
    }
}

Logo* BuildLogoTiles(Engine::GameObject* parent, const Art::ArtData& art, const LogoTileLayout& layout) {
    // The distance between neighbouring tile centres. With the default layout it is 88 + 10 = 98,
    // and the whole grid is 3 * 88 + 2 * 10 = 284 wide, since there is one gap fewer than there
    // are tiles.
    const float step = layout.cellSize + layout.cellGap;
    const float cells = static_cast<float>(layout.side);
    const float side = cells * layout.cellSize + (cells - 1) * layout.cellGap;
    Engine::RectTransform* root = Utilities::CentredAt("Logo", parent, layout.anchor, {side, side}, layout.offset);
    // One material is handed to all tiles, so its fill, border and corner settings are made once
    // here.
    auto tile = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
    tile->SetFloat("_CornerRadius", 0.2f);
    tile->SetFloat("_BorderWidth", 0.04f);
    tile->SetColor("_FillColor", layout.tileFill.value_or(art.LogoTileFill()));
    tile->SetColor("_BorderColor", layout.tileBorder.value_or(art.LogoTileBorder()));

    Logo::Fields fields;
    fields.textColorDict = art.LogoLetterColors();
    fields.dotSpriteDict = art.DotSprites();
    // The index of the grid's centre: 1 for three cells, 1.5 for four, so even sides are centred
    // too. In the default layout column 0 lies at x = -98 and column 2 at +98, while row 0 gets y
    // = +98 because rows count downwards from the top.
    const float middle = static_cast<float>(layout.side - 1) / 2;
    for (int row = 0; row < layout.side; ++row) {
        std::vector<Engine::Image*> dots;
        std::vector<BetterComponents::MyText*> letters;
        for (int column = 0; column < layout.side; ++column) {
            const Engine::Vector2 at{(static_cast<float>(column) - middle) * step,
                                     (middle - static_cast<float>(row)) * step};
            const std::string name = "Cell" + std::to_string(row) + std::to_string(column);
            const Engine::Vector2 size{layout.cellSize, layout.cellSize};
            Engine::GameObject* cell = Utilities::Centred(name, root->GetGameObject(), size, at)->GetGameObject();
            cell->AddComponent<Engine::Image>()->SetMaterial(tile);
            Engine::RectTransform* letter = Engine::RectTransform::Create("Letter", cell);
            // Anchors at both corners and a zero size delta stretch the letter over its tile, so
            // centred text sits in the tile's middle whatever the cell size.
            letter->SetAnchors({0, 0}, {1, 1});
            letter->SetSizeDelta({0, 0});
            auto* text = letter->GetGameObject()->AddComponent<Engine::Text>();
            text->SetFontSize(layout.fontSize);
            text->SetFontStyle(Engine::FontStyle::Bold);
            text->SetAlignment(Engine::TextAnchor::MiddleCenter);
            letters.push_back(letter->GetGameObject()->AddComponent<BetterComponents::MyText>(text));
            const float dotSide = layout.cellSize * 0.36f;
            Engine::GameObject* dot = Utilities::Centred("Dot", cell, {dotSide, dotSide})->GetGameObject();
            dots.push_back(dot->AddComponent<Engine::Image>());
        }
        // Both lists are stored once per row, in the same pass, which gives UpdateLogoView the
        // matching row indices it relies on.
        fields.dotImages.emplace_back(dots);
        fields.characters.emplace_back(letters);
    }
    return root->GetGameObject()->AddComponent<Logo>(std::move(fields));
}

}  // namespace Lexaline::MainMenu::Background
