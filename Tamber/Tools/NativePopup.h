#pragma once
// Native dialogs: one, two or three buttons, a link, an image, or a single text box. A facade over one back-end of
// type Internal::BaseNativePopup (see PlatformFacade.h).
//
// A platform shows the dialog and reports the press as a MessageState; before showing it stores the buttons'
// actions as the pending pack (SetActionPack), so that each result reaches its own button's action:
//   one button      Accepted -> firstAction
//   two buttons     Accepted -> firstAction, Declined -> thirdAction (the second button)
//   three buttons   Accepted -> firstAction, Remind -> secondAction, Declined -> thirdAction
//   text-box form   Accepted -> first (OK), Declined -> third (cancel), with the entered text, trimmed
// On a press the platform calls ReportResult / ReportFormResult, which runs the pending pack (guarded) and clears it;
// a result with no pending pack, an empty action or a state outside the three runs nothing. At most one pack of each
// kind is pending; a new dialog takes over the pending actions.
//
// An image dialog writes the image as PNG to "temp_popup_image.png" in the persistent-data directory, shows the
// dialog with that path and removes the file as soon as the back-end returns, also when it throws.
//
// NativePopupPlaceholder, which the Linux product uses, only logs "Native popup is not supported on this platform"
// (Info, tag "NATIVE"); no action ever runs. Main thread only.
//
//   NativePopup::Prompt("Title", "Text", NativeButton{"OK", [] { ... }});

#include <functional>
#include <string>

#include "Engine/Graphics/Texture.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Tools {

struct NativeButton {
    std::string label;
    std::function<void()> action;
};

struct NativeFormButton {
    std::string label;
    std::function<void(const std::string&)> action;
};

enum class MessageState : int { Accepted = 0, Declined = 1, Remind = 2 };

namespace Internal {

class BaseNativePopup {
public:
    struct ActionPack {
        std::function<void()> firstAction;
        std::function<void()> secondAction;
        std::function<void()> thirdAction;
        void Invoke(MessageState state) const;
    };
    struct FormActionPack {
        std::function<void(const std::string&)> firstAction;
        std::function<void(const std::string&)> secondAction;
        std::function<void(const std::string&)> thirdAction;
        void Invoke(MessageState state, const std::string& text) const;
    };

    BaseNativePopup() = default;
    virtual ~BaseNativePopup() = default;

    virtual void Show(const std::string& title, const std::string& description, const NativeButton& button) = 0;
    virtual void Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
                      const NativeButton& secondButton) = 0;
    virtual void Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
                      const NativeButton& secondButton, const NativeButton& thirdButton) = 0;
    virtual void ShowSingleTextBoxForm(const std::string& title, const std::string& description,
                                       const std::string& formText, const NativeFormButton& okButton,
                                       const NativeFormButton& cancelButton) = 0;
    virtual void ShowWithLink(const std::string& title, const std::string& description, const std::string& linkLabel,
                              const std::string& linkURL, const NativeButton& button) = 0;
    virtual void ShowWithImage(const std::string& title, const std::string& description,
                               const std::string& imagePath, const NativeButton& firstButton) = 0;
    virtual void ShowWithImage(const std::string& title, const std::string& description,
                               const std::string& imagePath, const NativeButton& firstButton,
                               const NativeButton& secondButton) = 0;
    virtual void ShowWithImage(const std::string& title, const std::string& description,
                               const std::string& imagePath, const NativeButton& firstButton,
                               const NativeButton& secondButton, const NativeButton& thirdButton) = 0;

    // The pending packs, shared by every back-end.
    static void SetActionPack(std::function<void()> firstAction, std::function<void()> secondAction,
                              std::function<void()> thirdAction);
    static void SetActionPack(std::function<void(const std::string&)> firstAction,
                              std::function<void(const std::string&)> secondAction,
                              std::function<void(const std::string&)> thirdAction);
    // The pack a platform stores for these buttons, by the mapping above.
    static void SetActionPackFor(const NativeButton& button);
    static void SetActionPackFor(const NativeButton& firstButton, const NativeButton& secondButton);
    static void SetActionPackFor(const NativeButton& firstButton, const NativeButton& secondButton,
                                 const NativeButton& thirdButton);
    static void SetActionPackFor(const NativeFormButton& okButton, const NativeFormButton& cancelButton);
    // A press reported by the platform: runs the pending pack for the state, then clears it.
    static void ReportResult(MessageState state);
    static void ReportFormResult(MessageState state, const std::string& enteredText);
    static void ResetForTesting();
};

class NativePopupPlaceholder : public BaseNativePopup {
public:
    void Show(const std::string&, const std::string&, const NativeButton&) override { Unsupported(); }
    void Show(const std::string&, const std::string&, const NativeButton&, const NativeButton&) override {
        Unsupported();
    }
    void Show(const std::string&, const std::string&, const NativeButton&, const NativeButton&,
              const NativeButton&) override {
        Unsupported();
    }
    void ShowSingleTextBoxForm(const std::string&, const std::string&, const std::string&, const NativeFormButton&,
                               const NativeFormButton&) override {
        Unsupported();
    }
    void ShowWithLink(const std::string&, const std::string&, const std::string&, const std::string&,
                      const NativeButton&) override {
        Unsupported();
    }
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&) override {
        Unsupported();
    }
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&,
                       const NativeButton&) override {
        Unsupported();
    }
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&,
                       const NativeButton&, const NativeButton&) override {
        Unsupported();
    }

private:
    static void Unsupported();
};

}  // namespace Internal

class NativePopup : public PlatformFacade<Internal::BaseNativePopup> {
public:
    static constexpr const char* TempImageName = "temp_popup_image.png";

    static void Prompt(const std::string& title, const std::string& description, const NativeButton& button) {
        Instance().Show(title, description, button);
    }
    static void Prompt(const std::string& title, const std::string& description, const NativeButton& firstButton,
                       const NativeButton& secondButton) {
        Instance().Show(title, description, firstButton, secondButton);
    }
    static void Prompt(const std::string& title, const std::string& description, const NativeButton& firstButton,
                       const NativeButton& secondButton, const NativeButton& thirdButton) {
        Instance().Show(title, description, firstButton, secondButton, thirdButton);
    }
    static void PromptForm(const std::string& title, const std::string& description, const std::string& formText,
                           const NativeFormButton& okButton, const NativeFormButton& cancelButton) {
        Instance().ShowSingleTextBoxForm(title, description, formText, okButton, cancelButton);
    }
    static void Prompt(const std::string& title, const std::string& description, const std::string& linkLabel,
                       const std::string& linkURL, const NativeButton& button) {
        Instance().ShowWithLink(title, description, linkLabel, linkURL, button);
    }
    static void PromptWithImage(const std::string& title, const std::string& description,
                                const Engine::Texture2DPtr& image, const NativeButton& firstButton);
    static void PromptWithImage(const std::string& title, const std::string& description,
                                const Engine::Texture2DPtr& image, const NativeButton& firstButton,
                                const NativeButton& secondButton);
    static void PromptWithImage(const std::string& title, const std::string& description,
                                const Engine::Texture2DPtr& image, const NativeButton& firstButton,
                                const NativeButton& secondButton, const NativeButton& thirdButton);
};

}  // namespace Kovrin::Tamber::Tools
