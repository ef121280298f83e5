#pragma once
// Components that put table texts on labels.
//   BaseLocalizedText     an application text by `key`: set when the component wakes; then, while the developer
//                         setting AutoLocalization is on (the default), it follows language switches as a text
//                         listener of its key until it is destroyed; with the setting off it removes itself and the
//                         text stays. BaseLocalizedTextOf<T> keeps the label component T.
//   InternalLocalizedText, InternalPrivacyLocalizedText, InternalPubLocalizedText
//                         an SDK text by `key` on the engine Text of the same object, set once when the component
//                         wakes, after which the component removes itself: unchanged, with every "%@" removed, or
//                         with every "%@" replaced by the publisher name of the "TamberData" settings record.
// Main thread only.

#include <string>
#include <utility>

#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Component.h"

namespace Kovrin::Tamber::Tools {

class BaseLocalizedText : public Engine::Component {
public:
    explicit BaseLocalizedText(std::string textKey = {}) : key(std::move(textKey)) {}

    std::string key;

    virtual void SetText(std::string value) = 0;
    virtual std::string GetText() const = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    bool _listening = false;
};

template <class T>
class BaseLocalizedTextOf : public BaseLocalizedText {
public:
    explicit BaseLocalizedTextOf(T* label = nullptr, std::string textKey = {})
        : BaseLocalizedText(std::move(textKey)), text(label) {}

    T* text = nullptr;
};

namespace Internal {

class InternalLocalizedTextBase : public Engine::Component {
public:
    // Null: the Text of the component's object.
    explicit InternalLocalizedTextBase(std::string key = {}, Engine::Text* text = nullptr)
        : _text(text), _key(std::move(key)) {}

    Engine::Text* _text = nullptr;
    std::string _key;

    void Awake() override;

protected:
    virtual std::string Adjust(std::string text) const = 0;
};

class InternalLocalizedText : public InternalLocalizedTextBase {
public:
    using InternalLocalizedTextBase::InternalLocalizedTextBase;

protected:
    std::string Adjust(std::string text) const override { return text; }
};

class InternalPrivacyLocalizedText : public InternalLocalizedTextBase {
public:
    using InternalLocalizedTextBase::InternalLocalizedTextBase;

protected:
    std::string Adjust(std::string text) const override;
};

class InternalPubLocalizedText : public InternalLocalizedTextBase {
public:
    using InternalLocalizedTextBase::InternalLocalizedTextBase;

protected:
    std::string Adjust(std::string text) const override;
};

// Every "%@" of the text replaced by `with`.
std::string ReplacePlaceholderMarks(std::string text, const std::string& with);

}  // namespace Internal

}  // namespace Kovrin::Tamber::Tools
