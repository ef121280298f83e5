/*
 * Routes the press on a native dialog to the action of its button, and lends image dialogs a
 * temporary PNG file. A back-end stores the actions in one of two static slots, one for plain
 * buttons and one for text forms, and later reports a state, which empties the slot and runs the
 * matching action. The image prompts instead work around the back-end call: they fetch the
 * back-end, write the file, show the dialog and delete the file on return. The slots have no lock,
 * so storing and reporting must happen on one thread.
 */
#include "Tamber/Tools/NativePopup.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Graphics/TextureDecompressor.h"
#include "Tamber/Tools/Guarded.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Tools {

namespace Internal {

namespace {
const Engine::TypeRegistrar<BaseNativePopup> baseType{"Kovrin.Tamber.Tools.Internal.BaseNativePopup", "Tamber"};
const Engine::TypeRegistrar<NativePopupPlaceholder, BaseNativePopup> placeholderType{
    "Kovrin.Tamber.Tools.Internal.NativePopupPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry nativePopupService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::NativePopup, Engine::TypeOf<BaseNativePopup>(),
    Engine::TypeOf<NativePopupPlaceholder>()};
const Core::StaticStateReset facadeReset{&NativePopup::ResetForTesting};
// The packs are static and not part of a back-end object, so resetting the facade alone would
// leave old actions pending.
const Core::StaticStateReset packsReset{&BaseNativePopup::ResetForTesting};

// A function-local static is built on first use, so the slot does not depend on the order in which
// source files are initialized.
std::optional<BaseNativePopup::ActionPack>& PendingPack() {
    static std::optional<BaseNativePopup::ActionPack> pack;
    return pack;
}
// Kept apart from the plain pack, so a form's result neither runs nor clears the actions of a
// button dialog.
std::optional<BaseNativePopup::FormActionPack>& PendingFormPack() {
    static std::optional<BaseNativePopup::FormActionPack> pack;
    return pack;
}

// Picks by name because the enum's numbers do not follow the slots: Declined is 1 but takes the
// third action, and Remind is 2 but takes the second.
template <class Action>
const Action* ActionFor(MessageState state, const Action& first, const Action& second, const Action& third) {
    switch (state) {
        case MessageState::Accepted:
            return &first;
        case MessageState::Remind:
            return &second;
        case MessageState::Declined:
            return &third;
    }
    // Reached by a number cast to the enum that is none of the three, such as 7; Invoke then runs
    // nothing.
    return nullptr;
}

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    // Text made only of blanks must leave here, because substr would throw on a start of npos.
    if (first == std::string::npos) return {};
    // For "  ok \n" the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

void BaseNativePopup::ActionPack::Invoke(MessageState state) const {
    if (const auto* action = ActionFor(state, firstAction, secondAction, thirdAction)) {
        GuardedCall<>(*action, "ActionPack.Invoke");
    }
}

void BaseNativePopup::FormActionPack::Invoke(MessageState state, const std::string& text) const {
    if (const auto* action = ActionFor(state, firstAction, secondAction, thirdAction)) {
        GuardedCall<const std::string&>(*action, "FormActionPack.Invoke", text);
    }
}

void BaseNativePopup::SetActionPack(std::function<void()> firstAction, std::function<void()> secondAction,
                                    std::function<void()> thirdAction) {
    // Actions still pending from an earlier dialog are dropped here without being run.
    PendingPack() = ActionPack{std::move(firstAction), std::move(secondAction), std::move(thirdAction)};
}

void BaseNativePopup::SetActionPack(std::function<void(const std::string&)> firstAction,
                                    std::function<void(const std::string&)> secondAction,
                                    std::function<void(const std::string&)> thirdAction) {
    PendingFormPack() = FormActionPack{std::move(firstAction), std::move(secondAction), std::move(thirdAction)};
}

void BaseNativePopup::SetActionPackFor(const NativeButton& button) { SetActionPack(button.action, {}, {}); }
// The second button belongs in the third slot because its press arrives as Declined; in the second
// slot it would wait for a Remind that a two-button dialog does not send.
void BaseNativePopup::SetActionPackFor(const NativeButton& firstButton, const NativeButton& secondButton) {
    SetActionPack(firstButton.action, {}, secondButton.action);
}
void BaseNativePopup::SetActionPackFor(const NativeButton& firstButton, const NativeButton& secondButton,
                                       const NativeButton& thirdButton) {
    SetActionPack(firstButton.action, secondButton.action, thirdButton.action);
}
// Cancel takes the third slot for the same reason, and its action receives the entered text just
// as OK does.
void BaseNativePopup::SetActionPackFor(const NativeFormButton& okButton, const NativeFormButton& cancelButton) {
    SetActionPack(okButton.action, std::function<void(const std::string&)>{}, cancelButton.action);
}

void BaseNativePopup::ReportResult(MessageState state) {
    // Taken out first: an action that shows the next dialog stores its own pack.
    const std::optional<ActionPack> pack = std::move(PendingPack());
    // Moving from an optional leaves it engaged, so only the reset marks the slot as empty. A
    // second report for the same dialog then finds no pack and does nothing.
    PendingPack().reset();
    // The action runs from the local copy, which stays alive even if the action replaces the
    // pending pack.
    if (pack) pack->Invoke(state);
}

void BaseNativePopup::ReportFormResult(MessageState state, const std::string& enteredText) {
    const std::optional<FormActionPack> pack = std::move(PendingFormPack());
    PendingFormPack().reset();
    // The trimmed string is a temporary that ends with this statement, so an action that needs the
    // text later must copy it.
    if (pack) pack->Invoke(state, Trimmed(enteredText));
}

void BaseNativePopup::ResetForTesting() {
    PendingPack().reset();
    PendingFormPack().reset();
}

// No pack is stored on this path, so an unsupported dialog leaves the pending slots as they were.
void NativePopupPlaceholder::Unsupported() {
    Core::Log::Info(Core::Internal::Tag::NATIVE, "Native popup is not supported on this platform");
}

}  // namespace Internal

namespace {

// The image file of one dialog: written on construction, removed on destruction, whatever the dialog did.
class TemporaryImage {
public:
    // The file name is fixed, so only one image can exist at a time; a second one would overwrite
    // the first.
    explicit TemporaryImage(const Engine::Texture2DPtr& image)
        : _path((std::filesystem::path(NativeData::PersistentDataPath()) / NativePopup::TempImageName).string()) {
        std::vector<std::uint8_t> png = image ? image->EncodeToPNG() : std::vector<std::uint8_t>{};
        // An empty result for an existing texture is taken as a format that cannot be encoded
        // directly, so a decompressed copy is tried. If that gives nothing either, the file is
        // written without content.
        if (png.empty() && image) {
            if (const Engine::Texture2DPtr copy = Core::TextureDecompressor::DecompressTexture(image)) {
                png = copy->EncodeToPNG();
            }
        }
        // The stream is local and closes when the constructor ends, so the file is closed before
        // the back-end receives its path.
        std::ofstream file(_path, std::ios::binary | std::ios::trunc);
        if (!file) throw Engine::IOException("Could not write '" + _path + "'.");
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!file) {
            file.close();
            // The destructor does not run for an object whose constructor throws, so a partly
            // written file has to be removed here.
            Remove();
            throw Engine::IOException("Could not write '" + _path + "'.");
        }
    }
    ~TemporaryImage() { Remove(); }
    // A copy would delete the file when it went away, while the other object still hands out the
    // path.
    TemporaryImage(const TemporaryImage&) = delete;
    TemporaryImage& operator=(const TemporaryImage&) = delete;

    const std::string& Path() const { return _path; }

private:
    void Remove() {
        // Taking an error code selects the overload that reports failures without throwing, as a
        // call from a destructor needs.
        std::error_code ignored;
        std::filesystem::remove(_path, ignored);
    }
    std::string _path;
};

}  // namespace

void NativePopup::PromptWithImage(const std::string& title, const std::string& description,
                                  const Engine::Texture2DPtr& image, const NativeButton& firstButton) {
    // Fetched before the image is written, so a failure to get the back-end leaves no file behind.
    Internal::BaseNativePopup& popup = Instance();
    // The object needs a name: an unnamed temporary would delete the file before the next line.
    // The back-end must finish reading the image before it returns, even if its dialog stays open
    // longer.
    const TemporaryImage file(image);
    popup.ShowWithImage(title, description, file.Path(), firstButton);
}

void NativePopup::PromptWithImage(const std::string& title, const std::string& description,
                                  const Engine::Texture2DPtr& image, const NativeButton& firstButton,
                                  const NativeButton& secondButton) {
    Internal::BaseNativePopup& popup = Instance();
    // Lives until after the call below, so the file is also removed when ShowWithImage throws.
    const TemporaryImage file(image);
    popup.ShowWithImage(title, description, file.Path(), firstButton, secondButton);
}

void NativePopup::PromptWithImage(const std::string& title, const std::string& description,
                                  const Engine::Texture2DPtr& image, const NativeButton& firstButton,
                                  const NativeButton& secondButton, const NativeButton& thirdButton) {
    Internal::BaseNativePopup& popup = Instance();
    // A failed write throws from here, so the dialog is not shown and none of the three actions is
    // stored.
    const TemporaryImage file(image);
    popup.ShowWithImage(title, description, file.Path(), firstButton, secondButton, thirdButton);
}

}  // namespace Kovrin::Tamber::Tools
