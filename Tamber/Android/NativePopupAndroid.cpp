#include "Tamber/Android/NativePopupAndroid.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

using Core::Log;
using Core::MainThreadDispatcher;
using Core::Internal::Tag;
using Java::JArgs;
using Java::JObject;
using Java::JProxy;
using Java::JRef;
using Java::JValue;

const Engine::TypeRegistrar<NativePopupAndroid, BaseNativePopup> androidPopupType{
    "Kovrin.Tamber.Tools.Internal.NativePopupAndroid", "Tamber.Android"};

constexpr const char* ClickListener = "android.content.DialogInterface$OnClickListener";

struct DialogButton {
    const char* setter;
    std::string label;
};

// A dialog's actions, owned by its click listener and taken by the first press.
template <class Pack>
class OwnedPack {
public:
    explicit OwnedPack(Pack pack) : _pack(std::move(pack)) {}
    std::optional<Pack> Take() {
        std::lock_guard lock(_mutex);
        std::optional<Pack> taken = std::move(_pack);
        _pack.reset();
        return taken;
    }

private:
    std::mutex _mutex;
    std::optional<Pack> _pack;
};

// Java's trim: every character up to the space counts as blank.
std::string Trim(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

MessageState OutcomeOf(const JArgs& args) {
    return static_cast<MessageState>(~std::get<std::int32_t>(args.at(1)));
}

// Hands `body` to the UI thread through the activity. The body's failure ends that UI-thread task.
void RunOnUiThread(std::function<void(const JObject& activity)> body) {
    const JRef activity = Core::Internal::NativeBridgeAndroid::CurrentActivity().Ref();
    const JProxy runnable("java.lang.Runnable", [activity, body = std::move(body)](const std::string& method,
                                                                                  const JArgs&) -> JValue {
        if (method == "run") body(JObject(activity));
        return {};
    });
    Core::Internal::NativeBridgeAndroid::CurrentActivity().Call("runOnUiThread", {runnable.Value()});
}

// Builds, shows and answers the dialog (UI thread). Every handle is released on return, also when a step throws.
JObject BuildAndShow(const JObject& activity, const std::string& title, const std::string& description,
                     const std::vector<DialogButton>& buttons, const JProxy& listener, const JObject* view,
                     bool cancelable) {
    JObject builder = JObject::New("android.app.AlertDialog$Builder", {activity.Value()});
    JObject message = Java::JClass("android.text.Html").CallStatic<JObject>("fromHtml", {description, 0});
    builder.Call("setTitle", {title});
    builder.Call("setMessage", {message.Value()});
    if (view) builder.Call("setView", {view->Value()});
    for (const DialogButton& button : buttons) builder.Call(button.setter, {button.label, listener.Value()});
    JObject dialog = builder.Call<JObject>("create");
    dialog.Call("setCanceledOnTouchOutside", {false});
    if (!cancelable) dialog.Call("setCancelable", {false});
    dialog.Call("show");
    return dialog;
}

void ShowPlain(const std::string& title, const std::string& description, std::vector<DialogButton> buttons,
               BaseNativePopup::ActionPack pack) {
    auto owned = std::make_shared<OwnedPack<BaseNativePopup::ActionPack>>(std::move(pack));
    RunOnUiThread([title, description, buttons = std::move(buttons), owned](const JObject& activity) {
        const JProxy listener(ClickListener, [owned](const std::string& method, const JArgs& args) -> JValue {
            if (method != "onClick") return {};
            const MessageState outcome = OutcomeOf(args);
            if (auto taken = owned->Take()) {
                MainThreadDispatcher::Enqueue([pack = std::move(*taken), outcome] { pack.Invoke(outcome); });
            }
            return {};
        });
        BuildAndShow(activity, title, description, buttons, listener, nullptr, true);
    });
}

}  // namespace

void NativePopupAndroid::Show(const std::string& title, const std::string& description, const NativeButton& button) {
    ShowPlain(title, description, {{"setPositiveButton", button.label}}, {button.action, {}, {}});
}

void NativePopupAndroid::Show(const std::string& title, const std::string& description,
                              const NativeButton& firstButton, const NativeButton& secondButton) {
    ShowPlain(title, description,
              {{"setPositiveButton", firstButton.label}, {"setNegativeButton", secondButton.label}},
              {firstButton.action, {}, secondButton.action});
}

void NativePopupAndroid::Show(const std::string& title, const std::string& description,
                              const NativeButton& firstButton, const NativeButton& secondButton,
                              const NativeButton& thirdButton) {
    ShowPlain(title, description,
              {{"setPositiveButton", firstButton.label},
               {"setNeutralButton", secondButton.label},
               {"setNegativeButton", thirdButton.label}},
              {firstButton.action, secondButton.action, thirdButton.action});
}

void NativePopupAndroid::ShowWithLink(const std::string& title, const std::string& description,
                                      const std::string& linkLabel, const std::string& linkURL,
                                      const NativeButton& button) {
    Show(title, WithLink(description, linkLabel, linkURL), button);
}

void NativePopupAndroid::ShowSingleTextBoxForm(const std::string& title, const std::string& description,
                                               const std::string& formText, const NativeFormButton& okButton,
                                               const NativeFormButton& cancelButton) {
    auto owned =
        std::make_shared<OwnedPack<FormActionPack>>(FormActionPack{okButton.action, {}, cancelButton.action});
    std::vector<DialogButton> buttons{{"setPositiveButton", okButton.label}, {"setNegativeButton", cancelButton.label}};
    RunOnUiThread([title, description, formText, buttons = std::move(buttons), owned](const JObject& activity) {
        JObject field = JObject::New("android.widget.EditText", {activity.Value()});
        field.Call("setInputType", {EmailInputType});
        const JRef fieldRef = field.Ref();
        const JProxy listener(ClickListener, [owned, fieldRef](const std::string& method, const JArgs& args) -> JValue {
            if (method != "onClick") return {};
            const MessageState outcome = OutcomeOf(args);
            const JObject editable = JObject(fieldRef).Call<JObject>("getText");
            std::string text = Trim(editable.Call<std::string>("toString"));
            if (auto taken = owned->Take()) {
                MainThreadDispatcher::Enqueue([pack = std::move(*taken), outcome, text = std::move(text)] {
                    pack.Invoke(outcome, text);
                });
            }
            return {};
        });
        const JObject dialog = BuildAndShow(activity, title, description, buttons, listener, &field, false);
        try {
            const JObject okButton = dialog.Call<JObject>("getButton", {-1});
            const JRef okRef = okButton.Ref();
            const JProxy watcher("android.text.TextWatcher", [okRef](const std::string& method,
                                                                     const JArgs& args) -> JValue {
                if (method != "afterTextChanged") return {};
                const std::string text = Trim(JObject(std::get<JRef>(args.at(0))).Call<std::string>("toString"));
                const bool valid = LooksLikeEmail(text);
                Log::Info(Tag::IAP, "Text changed: " + std::to_string(text.size()) + " characters");
                Log::Info(Tag::IAP, std::string("Is valid: ") + (valid ? "True" : "False"));
                JObject(okRef).Call("setEnabled", {valid});
                return {};
            });
            field.Call("addTextChangedListener", {watcher.Value()});
            okButton.Call("setEnabled", {false});
            field.Call("setText", {formText});
        } catch (const Java::JavaException& e) {
            Log::Error(Tag::IAP, e.Message());
        }
    });
}

void NativePopupAndroid::ShowWithImage(const std::string&, const std::string&, const std::string&,
                                       const NativeButton&) {
    Log::Error(Tag::NATIVE, "ShowWithImage is not implemented in this platform");
}
void NativePopupAndroid::ShowWithImage(const std::string& title, const std::string& description,
                                       const std::string& imagePath, const NativeButton& firstButton,
                                       const NativeButton&) {
    ShowWithImage(title, description, imagePath, firstButton);
}
void NativePopupAndroid::ShowWithImage(const std::string& title, const std::string& description,
                                       const std::string& imagePath, const NativeButton& firstButton,
                                       const NativeButton&, const NativeButton&) {
    ShowWithImage(title, description, imagePath, firstButton);
}

bool NativePopupAndroid::LooksLikeEmail(std::string_view text) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // 0: looking for a letter or digit, 1: for an "@" with a letter right after it, 2: for a dot.
    int stage = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            stage = 0;  // a match lies on one line
            continue;
        }
        if (stage == 0 && (letter(c) || (c >= '0' && c <= '9'))) {
            stage = 1;
        } else if (stage == 1 && c == '@' && i + 1 < text.size() && letter(text[i + 1])) {
            stage = 2;
            ++i;
        } else if (stage == 2 && c == '.') {
            return true;
        }
    }
    return false;
}

std::string NativePopupAndroid::WithLink(const std::string& description, const std::string& linkLabel,
                                         const std::string& linkURL) {
    if (linkLabel.empty()) return description;
    const std::string anchor = "<a href=\"" + linkURL + "\">" + linkLabel + "</a>";
    std::string result;
    std::size_t from = 0;
    for (std::size_t at; (at = description.find(linkLabel, from)) != std::string::npos; from = at + linkLabel.size()) {
        result.append(description, from, at - from).append(anchor);
    }
    return result.append(description, from, std::string::npos);
}

}  // namespace Kovrin::Tamber::Tools::Internal
