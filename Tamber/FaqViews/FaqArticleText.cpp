/*
 * Turns the link tags of an article block into coloured text and finds which link was clicked.
 * SetBlock produces two versions of the block that differ only in link colours: one is displayed,
 * the other gives each link a colour of its own. On a click, LinkAt lays out the second version
 * with the settings of the displayed text and reads the link's number back from the colour of the
 * run under the point.
 */
#include "Tamber/FaqViews/FaqArticleText.h"

#include <cmath>
#include <cstdio>

#include "Engine/EventSystem/EventData.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Graphics/TextLayout.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"

namespace Kovrin::Tamber::Support::Faq {
namespace {

constexpr std::string_view kOpen = "<a href=";
constexpr std::string_view kClose = "</a>";

// Link k (from 0) is probed in the colour whose 24-bit value is k + 1; text without a colour tag has none.
std::string ProbeColour(std::size_t index) {
    char colour[16];
    // Link 0 gives "#000001" and link 255 gives "#000100"; the mask keeps the value to six digits.
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>((index + 1) & 0xFFFFFF));
    return colour;
}

int ProbeIndex(const Engine::Color& colour) {
    // Rounding recovers the whole byte from a float channel that may lie slightly below it.
    // "#000100" gives 256 - 1 = 255, and black gives -1.
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return (byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b)) - 1;
}

}  // namespace

LinkMarkup MarkUpLinks(std::string_view block) {
    LinkMarkup out;
    std::size_t at = 0;
    while (at < block.size()) {
        const std::size_t open = block.find(kOpen, at);
        // Each search passes a failure on, so the single test of close covers a missing opening,
        // ">" or closing tag. The remainder is then copied unchanged.
        const std::size_t idEnd = open == std::string_view::npos ? open : block.find('>', open + kOpen.size());
        const std::size_t close = idEnd == std::string_view::npos ? idEnd : block.find(kClose, idEnd + 1);
        if (close == std::string_view::npos) {
            out.shown.append(block.substr(at));
            out.probe.append(block.substr(at));
            break;
        }
        const std::string_view before = block.substr(at, open - at);
        const std::string_view label = block.substr(idEnd + 1, close - idEnd - 1);
        out.shown.append(before).append("<color=").append(kLinkColour).append(">").append(label).append("</color>");
        out.probe.append(before).append("<color=").append(ProbeColour(out.ids.size())).append(">").append(label).append(
            "</color>");
        // The id is stored after its probe colour was made from the list's size, so ids[k] matches
        // colour k + 1.
        out.ids.emplace_back(block.substr(open + kOpen.size(), idEnd - open - kOpen.size()));
        at = close + kClose.size();
    }
    return out;
}

void FaqHelpCenterArticleText::SetBlock(std::string_view block) {
    _markup = MarkUpLinks(block);
    _text->SetText(_markup.shown);
}

std::string FaqHelpCenterArticleText::LinkAt(Engine::Vector2 screenPoint) const {
    const Engine::RectTransform* rect = _text->GetRectTransform();
    Engine::Vector2 local;
    // Blocks without links skip the layout work.
    if (_markup.ids.empty() || !rect ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, local)) {
        return "";
    }
    const float scale = _text->LocalToScreen().Scale();
    if (scale <= 0) return "";
    const Engine::Rect box = rect->GetRect();
    // These settings must follow those of the displayed text, or the probe's lines would break
    // elsewhere and clicks would hit the wrong link.
    Engine::TextSettings settings;
    settings.font = _text->GetFont();
    settings.fontSize = _text->FontSize();
    settings.fontStyle = _text->GetFontStyle();
    settings.lineSpacing = _text->LineSpacing();
    settings.alignment = _text->Alignment();
    settings.horizontalOverflow = _text->HorizontalOverflow();
    settings.verticalOverflow = _text->VerticalOverflow();
    const Engine::TextLayout layout =
        Engine::LayoutText(settings, _markup.probe, scale, box.width * scale, box.height * scale, false);
    // The point in box pixels, from the top-left corner, y down.
    const float x = (local.x - box.x) * scale;
    // The local y axis points up, hence the subtraction from the top edge: with yMax 30, local y
    // 10 and scale 2 the result is 40.
    const float y = (box.yMax() - local.y) * scale;
    for (const Engine::PlacedRun& run : layout.runs) {
        // Uncoloured runs are plain text. Runs are tested one by one, so a link split into several
        // still leads to the same id.
        if (!run.color || x < run.x || x > run.x + run.width || y < run.y || y > run.y + run.height) continue;
        const int index = ProbeIndex(*run.color);
        // The range check rejects colours that stand for no link, such as black with index -1.
        if (index >= 0 && static_cast<std::size_t>(index) < _markup.ids.size()) return _markup.ids[index];
    }
    return "";
}

void FaqHelpCenterArticleText::OnPointerClick(Engine::PointerEventData& eventData) {
    const std::string id = LinkAt(eventData.position);
    // The handler receives the id, not the URL; clicks beside a link are ignored.
    if (!id.empty() && _onLink) _onLink(id);
}

}  // namespace Kovrin::Tamber::Support::Faq
