#pragma once
// The Android back-end of NativePopup: the system's alert dialogs with one, two or three buttons, the dialog with a
// link written into its text, and the e-mail form whose OK button is enabled only while its input looks like an
// e-mail address. Dialogs with an image are not offered (the three ShowWithImage forms only log an error).
//
// Each dialog is built on the UI thread (the activity's runOnUiThread). Its buttons share one click-listener proxy,
// and that proxy owns the dialog's own action pack (and, for the form, its own input field): a press takes the pack
// from its dialog, never from state shared between dialogs, so two dialogs open at once each run their own actions
// and the pack is handed from the main thread to the UI thread only through the runnable. The outcome of a press is
// the bitwise complement of Android's button code (-1 positive -> Accepted, -2 negative -> Declined, -3 neutral ->
// Remind); a dialog's pack runs once, on the main thread, guarded, with the form's text read on the UI thread and
// trimmed. The description is read as HTML.
//
// The form's input watcher logs only the text's length and whether it is valid, never the text. Valid means: a
// Latin letter or digit, later an "@" followed at once by a Latin letter, later a dot, all on one line; checked in
// one pass, so a long hostile text costs linear time.
//
// Called on the main thread. A failure while building a dialog ends the UI-thread task after its handles are
// released; nothing is shown and no action runs.

#include <cstdint>
#include <string>
#include <string_view>

#include "Tamber/Tools/NativePopup.h"

namespace Kovrin::Tamber::Tools::Internal {

class NativePopupAndroid : public BaseNativePopup {
public:
    static constexpr std::int32_t EmailInputType = 32;

    void Show(const std::string& title, const std::string& description, const NativeButton& button) override;
    void Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
              const NativeButton& secondButton) override;
    void Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
              const NativeButton& secondButton, const NativeButton& thirdButton) override;
    void ShowSingleTextBoxForm(const std::string& title, const std::string& description, const std::string& formText,
                               const NativeFormButton& okButton, const NativeFormButton& cancelButton) override;
    void ShowWithLink(const std::string& title, const std::string& description, const std::string& linkLabel,
                      const std::string& linkURL, const NativeButton& button) override;
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&) override;
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&,
                       const NativeButton&) override;
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&,
                       const NativeButton&, const NativeButton&) override;

    // The form's test of its (already trimmed) text.
    static bool LooksLikeEmail(std::string_view text);
    // The description with every occurrence of the label made a link to the address.
    static std::string WithLink(const std::string& description, const std::string& linkLabel,
                                const std::string& linkURL);
};

}  // namespace Kovrin::Tamber::Tools::Internal
