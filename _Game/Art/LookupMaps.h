#pragma once
// The look-up maps the screens take their colours and pictures from, keyed by meta place index, view theme or
// language. Each is a plain map filled like editor data (Set, or a list of pairs). A look-up of a missing key throws
// KeyNotFoundException, except the two maps by place, which fall back: PlaceIndexColorDict to UnmappedColor (a strong
// pink, 255/70/162), PlaceIndexSpriteDict to no picture.
//
//   PlaceIndexColorDict colors{{1, {0.2f, 0.4f, 0.9f, 1}}};
//   Engine::Color c = colors[7];            // UnmappedColor
//   Engine::SpritePtr dot = dots[ViewType::Warm];  // throws when Warm is missing

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Math.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/Art/ViewType.h"

namespace Lexaline::Art {

template <class TKey, class TValue>
class SerializableDict {
public:
    SerializableDict() = default;
    SerializableDict(std::initializer_list<std::pair<const TKey, TValue>> entries) : _entries(entries) {}

    void Set(TKey key, TValue value) { _entries[std::move(key)] = std::move(value); }
    bool ContainsKey(const TKey& key) const { return _entries.count(key) != 0; }
    std::size_t Count() const { return _entries.size(); }
    const std::map<TKey, TValue>& Entries() const { return _entries; }

    // The mapped value; KeyNotFoundException when the key is missing.
    const TValue& operator[](const TKey& key) const {
        const auto found = _entries.find(key);
        if (found == _entries.end()) {
            throw Engine::KeyNotFoundException("The given key was not present in the dictionary.");
        }
        return found->second;
    }

protected:
    const TValue* Find(const TKey& key) const {
        const auto found = _entries.find(key);
        return found == _entries.end() ? nullptr : &found->second;
    }

private:
    std::map<TKey, TValue> _entries;
};

class PlaceIndexColorDict : public SerializableDict<int, Engine::Color> {
public:
    using SerializableDict::SerializableDict;
    static constexpr Engine::Color UnmappedColor{1.0f, 0.2745098f, 0.6352941f, 1.0f};

    // The mapped colour, or UnmappedColor.
    Engine::Color operator[](int placeIndex) const {
        const Engine::Color* color = Find(placeIndex);
        return color ? *color : UnmappedColor;
    }
};

class PlaceIndexSpriteDict : public SerializableDict<int, Engine::SpritePtr> {
public:
    using SerializableDict::SerializableDict;
    // The mapped picture, or none.
    Engine::SpritePtr operator[](int placeIndex) const {
        const Engine::SpritePtr* sprite = Find(placeIndex);
        return sprite ? *sprite : nullptr;
    }
};

using Language = Kovrin::Tamber::Tools::Language;

using PaletteColorDict = SerializableDict<int, Engine::Color>;
using ViewTypeColorDict = SerializableDict<ViewType, Engine::Color>;
using ViewTypeSpriteDict = SerializableDict<ViewType, Engine::SpritePtr>;
using ViewTypeObjectDict = SerializableDict<ViewType, Engine::WeakHandle<Engine::GameObject>>;
using LanguageSpriteDict = SerializableDict<Language, Engine::SpritePtr>;
using ViewTypeSpriteLanguageDict = SerializableDict<Language, ViewTypeSpriteDict>;
using ViewTypeObjectLanguageDict = SerializableDict<Language, ViewTypeObjectDict>;

}  // namespace Lexaline::Art
