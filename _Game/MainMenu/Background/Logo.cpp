/*
 * Fills an existing grid of letter labels and dot images with the game's title. UpdateLogoView
 * takes the rows from GetNameParts, cuts them with Characters and pairs character j of row i with
 * label j and dot j of the same row. The array types hold weak handles and return plain pointers
 * on request, with null where an object is gone, so positions never shift. Nothing here creates
 * grid objects; they come in through Logo::Fields.
 */
#include "_Game/MainMenu/Background/Logo.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Core/LocalizationController.h"

namespace Lexaline::MainMenu::Background {

namespace {

const Engine::TypeRegistrar<Logo, Engine::Component> logoType{"Lexaline.MainMenu.Background.Logo", "Lexaline",
                                                              Engine::TypeFlags::Component};

// Keeps a null entry for each handle that no longer resolves. Skipping them would move later
// labels onto the wrong character.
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

// The ranges follow well-formed UTF-8: 0xC2 to 0xDF lead two bytes, 0xE0 to 0xEF three, 0xF0 to
// 0xF4 four. Everything else is treated as one byte, so a Cyrillic lead such as 0xD0 gives 2 and a
// stray 0x80 gives 1.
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

// "ИН." is five bytes but three characters, and the cells need the latter. The length is at least
// 1 in each round, so the loop ends for malformed text too.
std::vector<std::string> Logo::Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // Must come before the loop below, which reads text[i + k] without a bounds check of its
        // own.
        if (i + length > text.size()) length = 1;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Returns a copy, so callers may keep the rows after the language or the fields change. The
// built-in table is consulted only when custom names are off.
std::vector<std::string> Logo::GetNameParts() const {
    const Art::Language language = Core::LocalizationController::GetLanguage();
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

    // A separate pass over all dot rows, so rows without labels get the theme's picture too.
    for (const SerializableImageArray& row : _fields.dotImages) {
        for (Engine::Image* image : row.Images()) {
            if (image) image->SetSprite(dot);
        }
    }
    for (std::size_t i = 0; i < _fields.characters.size(); ++i) {
        const std::vector<std::string> cells = Characters(rows.at(i));
        const std::vector<BetterComponents::MyText*> labels = _fields.characters[i].MyTexts();
        // Every label row needs a dot row at the same index; at() throws std::out_of_range
        // otherwise. The pointers are fetched once per row rather than once per cell.
        const std::vector<Engine::Image*> dots = _fields.dotImages.at(i).Images();
        for (std::size_t j = 0; j < labels.size(); ++j) {
            BetterComponents::MyText* label = labels[j];
            Engine::Image* dotImage = dots.at(j);
            // A title row shorter than its label row throws here, while surplus characters are
            // ignored. The reference stays valid because cells lives until the row is done.
            const std::string& character = cells.at(j);
            if (label) label->SetText(character);
            // Only a cell that is exactly "." becomes a dot. In "NE." the first two cells show
            // letters and the third its dot image.
            const bool isDot = character == ".";
            if (label) {
                if (isDot) {
                    label->Disable();
                } else {
                    label->Enable();
                    label->SetColor(_fields.textColorDict[theme], 0);
                }
            }
            // Set in both cases, so a dot left from an earlier fill disappears when its cell now
            // holds a letter.
            if (dotImage) dotImage->SetEnabled(isDot);
        }
    }
}

}  // namespace Lexaline::MainMenu::Background
