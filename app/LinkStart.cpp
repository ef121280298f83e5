/*
 * Checks links, passes them to a game that is already running, and receives them when this process
 * is that game. LinkRefusal is the common gate: the receiver is given it as its check, and callers
 * can apply it to a link of their own. Received links wait in the receiver until DeliverLinks
 * polls it and activates them.
 */
#include "app/LinkStart.h"

#include <cstdio>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/DeepLink.h"
#include "Tamber/DeepLinks/DeeplinkManager.h"
#include "Tamber/QuickActions/QuickActionManagerLinux.h"

namespace Lexaline::App {

namespace {

using Kovrin::Tamber::Tools::DeeplinkManager;
using Kovrin::Tamber::Tools::Internal::QuickActionManagerLinux;

// Well-formed UTF-8 without control characters (C0, DEL, C1).
bool IsPlainText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Zero marks a byte that cannot start a sequence: a continuation byte, or 0xC0 and 0xC1,
        // which could only begin overlong forms.
        const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        if (length == 0 || c > 0xf4 || i + length > text.size()) return false;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        char32_t code = c & (0x3f >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Smallest code point that needs each length, indexed by length. E0 80 AF decodes to 0x2F,
        // below 0x800, and is refused as overlong.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Also refuses surrogates, values past the Unicode range and the C1 controls, which take
        // two bytes and so escape the test at the top of the loop.
        if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
            (code >= 0x80 && code < 0xa0)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

// The size is checked first, so an overlong link is not scanned. An empty link passes the text
// check but fails on the scheme, which is compared case-sensitively.
std::optional<std::string> LinkRefusal(std::string_view link) {
    const std::string scheme = std::string(QuickActionManagerLinux::LinkSchemeName) + ":";
    if (link.size() > DeeplinkManager::MaxLinkLength) {
        return "longer than " + std::to_string(DeeplinkManager::MaxLinkLength) + " bytes";
    }
    if (!IsPlainText(link)) return std::string("not plain UTF-8 text (a control character or a broken sequence)");
    if (link.substr(0, scheme.size()) != scheme) return "not a link of the game (" + scheme + "...)";
    return std::nullopt;
}

// No value means the name is not a desktop action, so an unknown name never reaches LinkFor.
std::optional<std::string> ActionLink(std::string_view name) {
    if (!QuickActionManagerLinux::IsDesktopAction(name)) return std::nullopt;
    return QuickActionManagerLinux::LinkFor(name);
}

std::string ActionNames() {
    std::string names;
    for (const auto& action : QuickActionManagerLinux::DesktopActions) {
        names += (names.empty() ? "" : ", ") + std::string(action.intent);
    }
    return names;
}

// Answers 0 when the running game took the link and 1 when the hand-over failed or was refused. No
// value means that no game is there to take it, which is not an error and prints nothing.
std::optional<int> HandOffToRunningGame(const std::string& link) {
    std::string error;
    switch (Engine::SendLink(Engine::LinkReceiver::DefaultSocketPath(), link, &error)) {
        case Engine::SendResult::Taken:
            return 0;
        case Engine::SendResult::NoGame:
            return std::nullopt;
        case Engine::SendResult::Refused:
        case Engine::SendResult::Failed:
            break;
    }
    std::fprintf(stderr, "lexaline: the link was not handed to the running game: %s\n", error.c_str());
    return 1;
}

// The caller owns the receiver and has to keep it alive for as long as links should arrive.
std::unique_ptr<Engine::LinkReceiver> ListenForLinks() {
    auto receiver = std::make_unique<Engine::LinkReceiver>(Engine::LinkReceiver::DefaultSocketPath(),
                                                           DeeplinkManager::MaxLinkLength, &LinkRefusal);
    receiver->Listen();
    return receiver;
}

// Activates links on the calling thread, in the order Poll returns them.
void DeliverLinks(Engine::LinkReceiver& receiver) {
    for (const std::string& link : receiver.Poll()) Engine::DeepLink::Activate(link);
}

void LogDeepLinks() {
    DeeplinkManager::AddPersistentListener(DeeplinkManager::TextListener::Function::Lambda(
        [](const std::string& link) { Engine::Debug::Log("Deep link received: " + link); }, "LogDeepLink"));
}

}  // namespace Lexaline::App
