#include "tests/game_layout/LayoutAudit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Selectable.h"
#include "Quillon/Views/SafeAreaAdjuster.h"

namespace LayoutAudit {

namespace {

// Below this a graphic is not seen (a fade's last frames).
constexpr float SeenAlpha = 0.05f;
// Drawn over this a graphic hides what lies under it.
constexpr float OpaqueAlpha = 0.5f;
// Pixels: crossings and overhangs smaller than this are rounding.
constexpr float Slack = 2.0f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 - x0 <= 0 || y1 - y0 <= 0; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    float Area() const { return Empty() ? 0 : Width() * Height(); }
};

Box Intersect(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Covers(Box outer, Box inner) {
    return outer.x0 <= inner.x0 + Slack && outer.y0 <= inner.y0 + Slack && outer.x1 >= inner.x1 - Slack &&
           outer.y1 >= inner.y1 - Slack;
}

// A crossing wider and higher than the slack.
bool Crosses(Box a, Box b) {
    const Box i = Intersect(a, b);
    return i.Width() > Slack && i.Height() > Slack;
}

// The screen box of a rectangle of the node's space.
Box ToScreen(const Engine::GameObject* node, Engine::Rect r) {
    const Engine::Affine2D map = Engine::RectToScreen(node);
    Box out{1e30f, 1e30f, -1e30f, -1e30f};
    for (Engine::Vector2 p : {Engine::Vector2{r.x, r.y}, Engine::Vector2{r.xMax(), r.y}, Engine::Vector2{r.x, r.yMax()},
                              Engine::Vector2{r.xMax(), r.yMax()}}) {
        const Engine::Vector2 s = map.Apply(p);
        out.x0 = std::min(out.x0, s.x);
        out.y0 = std::min(out.y0, s.y);
        out.x1 = std::max(out.x1, s.x);
        out.y1 = std::max(out.y1, s.y);
    }
    return out;
}

Box RectBox(const Engine::GameObject* node) {
    const auto* rt = node->GetComponent<Engine::RectTransform>();
    return rt ? ToScreen(node, rt->GetRect()) : Box{};
}

// The masks above the node, intersected (the whole plane when there is none).
Box ClipOf(const Engine::GameObject* node) {
    Box clip{-1e30f, -1e30f, 1e30f, 1e30f};
    for (const Engine::GameObject* at = node->Parent(); at; at = at->Parent()) {
        if (const auto* mask = at->GetComponent<Engine::RectMask2D>(); mask && mask->Enabled()) {
            const Engine::Rect r = mask->ScreenClipRect();
            clip = Intersect(clip, {r.x, r.y, r.xMax(), r.yMax()});
        }
        if (const auto* mask = at->GetComponent<Engine::Mask>(); mask && mask->MaskEnabled()) {
            clip = Intersect(clip, RectBox(at));
        }
    }
    return clip;
}

std::string PathOf(const Engine::GameObject* node) {
    std::string path = node->Name();
    for (const Engine::GameObject* at = node->Parent(); at; at = at->Parent()) path = at->Name() + "/" + path;
    return path;
}

bool IsAncestor(const Engine::GameObject* maybe, const Engine::GameObject* of) {
    for (const Engine::GameObject* at = of; at; at = at->Parent()) {
        if (at == maybe) return true;
    }
    return false;
}

bool UnderNamed(const Engine::GameObject* node, const std::string& name) {
    for (const Engine::GameObject* at = node; at; at = at->Parent()) {
        if (at->Name() == name) return true;
    }
    return false;
}

bool UnderSafeArea(const Engine::GameObject* node) {
    for (const Engine::GameObject* at = node; at; at = at->Parent()) {
        if (const auto* view = at->GetComponent<Kovrin::Quillon::View::SafeAreaAdjuster>(); view && view->Enabled()) {
            return true;
        }
    }
    return false;
}

std::string Plain(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) out += c == '\n' ? ' ' : c;
        if (c == '>') inTag = false;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string Quote(const std::string& text) {
    return "\"" + (text.size() > 48 ? text.substr(0, 48) + "..." : text) + "\"";
}

std::string Num(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

std::string BoxText(Box b) { return "(" + Num(b.x0) + "," + Num(b.y0) + ")-(" + Num(b.x1) + "," + Num(b.y1) + ")"; }

struct Drawn {
    Engine::Graphic* graphic = nullptr;
    int order = 0;
    float alpha = 0;
    bool raycasts = false;  // takes pointer hits
    Box box;                // on screen, clipped
};

struct DrawnText {
    int drawn = 0;  // index into the drawn list
    std::string path;
    std::string text;
    Box ink;
    float lineHeight = 0;
};

struct Element {
    const Engine::GameObject* owner = nullptr;  // the object with the handler
    std::string path;
    Box hit;
    int order = 0;  // the topmost of its graphics
};

// The object that takes a click or a drag started on this one: itself or the nearest such parent.
const Engine::GameObject* HandlerOf(const Engine::GameObject* node) {
    for (const Engine::GameObject* at = node; at; at = at->Parent()) {
        for (Engine::Component* c : at->AllComponents()) {
            if (!c->Enabled()) continue;
            if (auto* s = dynamic_cast<Engine::Selectable*>(c); s && !s->IsInteractable()) continue;
            if (dynamic_cast<Engine::IPointerClickHandler*>(c) || dynamic_cast<Engine::IPointerDownHandler*>(c) ||
                dynamic_cast<Engine::IBeginDragHandler*>(c)) {
                return at;
            }
        }
    }
    return nullptr;
}

// True when a graphic drawn strictly between the two orders hides the region: opaque for texts, a raycast target
// for hits.
bool HiddenBetween(const std::vector<Drawn>& drawn, int lower, int upper, Box region, bool forHits,
                   const Engine::GameObject* a, const Engine::GameObject* b) {
    for (int i = lower + 1; i < upper; ++i) {
        const Drawn& d = drawn[static_cast<std::size_t>(i)];
        const Engine::GameObject* node = d.graphic->GetGameObject();
        if (forHits ? !d.raycasts : d.alpha < OpaqueAlpha) continue;
        if (forHits && (IsAncestor(a, node) || IsAncestor(b, node))) continue;
        if (Covers(d.box, region)) return true;
    }
    return false;
}

}  // namespace

bool HasLetters(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (std::isalpha(c)) return true;
            ++i;
            continue;
        }
        // Two-byte sequences hold the accented Latin letters and Cyrillic (but also signs such as the times sign);
        // longer ones are the arrows and symbols drawn as text.
        if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            if (code >= 0xC0 && code != 0xD7 && code != 0xF7) return true;
            i += 2;
            continue;
        }
        i += (c & 0xF0) == 0xE0 ? 3 : ((c & 0xF8) == 0xF0 ? 4 : 1);
    }
    return false;
}

Frame Look() {
    Frame frame;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const Engine::Rect safe = Engine::Screen::SafeArea();
    const Box screen{0, 0, width, height};
    const Box safeBox{safe.x, safe.y, safe.xMax(), safe.yMax()};

    std::vector<Drawn> drawn;
    for (Engine::Graphic* g : Engine::Graphic::GraphicsInDrawOrder()) {
        Engine::GameObject* node = g->GetGameObject();
        const Engine::CanvasGroup::Effect group = Engine::CanvasGroup::EffectiveFor(node);
        Drawn d;
        d.graphic = g;
        d.order = static_cast<int>(drawn.size());
        d.alpha = g->GetColor().a * g->CurrentTint().a * group.alpha;
        d.raycasts = g->RaycastTarget() && group.blocksRaycasts;
        const Engine::Vector4 pad = g->RaycastPadding();
        const auto* rt = node->GetComponent<Engine::RectTransform>();
        if (!rt) continue;
        const Engine::Rect r = rt->GetRect();
        d.box = Intersect(ToScreen(node, r), ClipOf(node));
        if (d.raycasts && pad != Engine::Vector4{}) {
            d.box = Intersect(ToScreen(node, {r.x + pad.x, r.y + pad.y, r.width - pad.x - pad.z,
                                              r.height - pad.y - pad.w}),
                              ClipOf(node));
        }
        drawn.push_back(d);
    }
    // The tutorial's rings spread around the piece to take, and stay on the screen as they do.
    for (const Drawn& d : drawn) {
        const Engine::GameObject* node = d.graphic->GetGameObject();
        if (node->Name() != "RippleRing" || d.alpha < 0.02f || d.box.Empty() || Covers(screen, d.box)) continue;
        frame.findings.push_back({"outside", PathOf(node) + " at " + BoxText(d.box) + " beyond the screen"});
    }

    // Texts: their fit, and where their lines are inked.
    std::vector<DrawnText> texts;
    for (const Drawn& d : drawn) {
        auto* text = dynamic_cast<Engine::Text*>(d.graphic);
        if (!text || d.alpha < SeenAlpha || d.box.Empty()) continue;
        const std::string plain = Plain(text->GetText());
        if (plain.empty()) continue;
        const Engine::GameObject* node = text->GetGameObject();
        const std::string path = PathOf(node);
        const Engine::Rect r = text->GetRectTransform()->GetRect();
        const float scale = text->LocalToScreen().Scale();
        if (scale <= 0) continue;
        const Engine::TextLayout& layout = text->CurrentLayout();
        std::string fault;
        if (layout.droppedLines > 0) fault = "drops " + std::to_string(layout.droppedLines) + " line(s)";
        else if (layout.brokeWord) {
            fault = "breaks a word between letters (size " + std::to_string(layout.fontSize) + " in a box " +
                    Num(r.width * scale) + " px wide)";
        }
        else if (layout.width > r.width * scale + Slack) {
            fault = "is " + Num(layout.width) + " px wide in a box of " + Num(r.width * scale);
        } else if (layout.height > r.height * scale + Slack) {
            fault = "is " + Num(layout.height) + " px high in a box of " + Num(r.height * scale);
        }
        if (!fault.empty()) frame.findings.push_back({"fit", path + " " + Quote(plain) + " " + fault});

        Box ink{1e30f, 1e30f, -1e30f, -1e30f};
        for (const Engine::PlacedRun& run : layout.runs) {
            const float x0 = r.x + run.x / scale;
            const float x1 = r.x + (run.x + run.width) / scale;
            const float y1 = r.yMax() - run.y / scale;
            const float y0 = r.yMax() - (run.y + run.height) / scale;
            const Box part = ToScreen(node, {x0, y0, x1 - x0, y1 - y0});
            ink = {std::min(ink.x0, part.x0), std::min(ink.y0, part.y0), std::max(ink.x1, part.x1),
                   std::max(ink.y1, part.y1)};
        }
        ink = Intersect(ink, ClipOf(node));
        if (ink.Empty()) continue;
        frame.texts[path] = plain;
        const float lineHeight = layout.lineCount > 0 ? ink.Height() / static_cast<float>(layout.lineCount) : 0;
        texts.push_back({d.order, path, plain, ink, lineHeight});
        const bool keptSafe = UnderSafeArea(node);
        const Box bounds = keptSafe ? safeBox : screen;
        if (!Covers(bounds, ink)) {
            frame.findings.push_back({"outside", path + " " + Quote(plain) + " at " + BoxText(ink) + " beyond the " +
                                                     (keptSafe ? "safe area " : "screen ") + BoxText(bounds)});
        }
    }

    // A text partly hidden by something opaque drawn over it (a tooltip over a title), unless the thing is the text's
    // own or something between them hides the text whole (a popup's dimmer).
    const float screenAreaAll = width * height;
    for (const DrawnText& t : texts) {
        const Engine::GameObject* own = drawn[static_cast<std::size_t>(t.drawn)].graphic->GetGameObject();
        const float trim = t.lineHeight * 0.2f;
        const Box ink{t.ink.x0, t.ink.y0 + trim, t.ink.x1, t.ink.y1 - trim};
        for (std::size_t i = static_cast<std::size_t>(t.drawn) + 1; i < drawn.size(); ++i) {
            const Drawn& over = drawn[i];
            if (over.alpha < OpaqueAlpha || dynamic_cast<Engine::Text*>(over.graphic)) continue;
            if (!Crosses(over.box, ink) || Covers(over.box, ink)) continue;
            if (Intersect(over.box, screen).Area() >= screenAreaAll * 0.5f) continue;
            const Engine::GameObject* node = over.graphic->GetGameObject();
            if (IsAncestor(own, node) || IsAncestor(node, own)) continue;
            // A held piece goes where the finger takes it, over anything.
            if (UnderNamed(node, "DraggingPiecesView")) continue;
            if (HiddenBetween(drawn, t.drawn, over.order, ink, false, nullptr, nullptr)) continue;
            frame.findings.push_back({"covered", t.path + " " + Quote(t.text) + " at " + BoxText(ink) +
                                                     " partly under " + PathOf(node) + " at " + BoxText(over.box)});
            break;
        }
    }

    // Two texts whose lines cross; a line's box holds the space above and below its letters, so only crossings deeper
    // than a fifth of a line count.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const DrawnText& a = texts[i];
            const DrawnText& b = texts[j];
            const float trimA = a.lineHeight * 0.2f;
            const float trimB = b.lineHeight * 0.2f;
            const Box inkA{a.ink.x0, a.ink.y0 + trimA, a.ink.x1, a.ink.y1 - trimA};
            const Box inkB{b.ink.x0, b.ink.y0 + trimB, b.ink.x1, b.ink.y1 - trimB};
            if (!Crosses(inkA, inkB)) continue;
            if (HiddenBetween(drawn, a.drawn, b.drawn, Intersect(inkA, inkB), false, nullptr, nullptr)) continue;
            frame.findings.push_back({"overlap", a.path + " " + Quote(a.text) + " and " + b.path + " " +
                                                     Quote(b.text) + " cross at " + BoxText(Intersect(inkA, inkB))});
        }
    }

    // Interactive elements: every raycast target that takes hits, with the object whose handler it reaches.
    std::vector<Element> elements;
    const float screenArea = width * height;
    for (const Drawn& d : drawn) {
        // Backdrops that take every tap around a popup or a screen are not controls beside others.
        if (!d.raycasts || d.box.Empty() || Intersect(d.box, screen).Area() >= screenArea * 0.5f) continue;
        const Engine::GameObject* node = d.graphic->GetGameObject();
        if (!Engine::CanvasGroup::EffectiveFor(node).interactable) continue;
        const Engine::GameObject* owner = HandlerOf(node);
        if (!owner) continue;
        const auto same = std::find_if(elements.begin(), elements.end(), [&](const Element& e) {
            return e.owner == owner;
        });
        if (same != elements.end()) {
            same->hit = {std::min(same->hit.x0, d.box.x0), std::min(same->hit.y0, d.box.y0),
                         std::max(same->hit.x1, d.box.x1), std::max(same->hit.y1, d.box.y1)};
            same->order = d.order;
            continue;
        }
        elements.push_back({owner, PathOf(owner), d.box, d.order});
    }
    std::vector<std::pair<std::string, Box>> cells;
    int boardTop = -1;  // the last graphic of the board drawn
    for (const Drawn& d : drawn) {
        if (UnderNamed(d.graphic->GetGameObject(), "BoardView")) boardTop = d.order;
    }
    for (const Engine::GameObject* node : Engine::GameObject::AllObjects()) {
        if (node->Name() != "BoardCell") continue;
        if (const Box box = Intersect(RectBox(node), ClipOf(node)); !box.Empty()) cells.emplace_back(PathOf(node), box);
    }
    // Something opaque drawn over a board cell's edge (a banner over the board's top row); a popup's panel over the
    // whole board is no fault, nor the board's own pieces and letters.
    if (!cells.empty()) {
        Box board = cells.front().second;
        for (const auto& [cell, box] : cells) {
            board = {std::min(board.x0, box.x0), std::min(board.y0, box.y0), std::max(board.x1, box.x1),
                     std::max(board.y1, box.y1)};
        }
        // The tray's panel is see-through, yet the board running into it reads as one over the other.
        for (const Engine::GameObject* node : Engine::GameObject::AllObjects()) {
            if (node->Name() != "DeckPanel" || !node->ActiveInHierarchy()) continue;
            if (const Box panel = RectBox(node); Crosses(panel, board)) {
                frame.findings.push_back({"covered", PathOf(node) + " at " + BoxText(panel) +
                                                         " runs into the board at " + BoxText(board)});
            }
        }
        for (const Drawn& d : drawn) {
            if (d.order <= boardTop || d.alpha < OpaqueAlpha || dynamic_cast<Engine::Text*>(d.graphic)) continue;
            const Engine::GameObject* node = d.graphic->GetGameObject();
            if (UnderNamed(node, "BoardView") || UnderNamed(node, "DraggingPiecesView") ||
                Intersect(d.box, screen).Area() >= screenArea * 0.5f) {
                continue;
            }
            if (!Crosses(d.box, board) || Covers(d.box, board)) continue;
            // Whole cells under a tray piece or a popup's part are another matter; a part of one is hidden.
            bool cut = false;
            for (const auto& [cell, box] : cells) cut = cut || (Crosses(d.box, box) && !Covers(d.box, box));
            if (!cut || HiddenBetween(drawn, boardTop, d.order, Intersect(d.box, board), false, nullptr, nullptr)) {
                continue;
            }
            frame.findings.push_back({"covered", PathOf(node) + " at " + BoxText(d.box) +
                                                     " covers the edge of a cell of the board at " + BoxText(board)});
        }
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& a = elements[i];
        if (!Covers(screen, a.hit) && a.hit.Area() < screenArea) {
            const bool keptSafe = UnderSafeArea(a.owner);
            const Box bounds = keptSafe ? safeBox : screen;
            if (!Covers(bounds, a.hit)) {
                frame.findings.push_back({"outside", a.path + " takes hits at " + BoxText(a.hit) + " beyond the " +
                                                         (keptSafe ? "safe area" : "screen")});
            }
        }
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Element& b = elements[j];
            const Element& lower = a.order < b.order ? a : b;
            const Element& upper = a.order < b.order ? b : a;
            if (!Crosses(a.hit, b.hit)) continue;
            if (IsAncestor(a.owner, b.owner) || IsAncestor(b.owner, a.owner)) continue;
            if (upper.hit.Area() >= screenArea * 0.5f || Covers(upper.hit, lower.hit)) continue;
            if (HiddenBetween(drawn, lower.order, upper.order, Intersect(a.hit, b.hit), true, a.owner, b.owner)) {
                continue;
            }
            frame.findings.push_back({"hit", upper.path + " at " + BoxText(upper.hit) + " covers part of " +
                                                 lower.path + " at " + BoxText(lower.hit)});
        }
        // A board cell under a control that is not the board's or a piece's.
        if (UnderNamed(a.owner, "BoardView") || a.hit.Area() >= screenArea * 0.5f) continue;
        for (const auto& [cell, box] : cells) {
            if (!Crosses(a.hit, box)) continue;
            // Under a popup's panel the board takes no taps anyway.
            if (HiddenBetween(drawn, boardTop, a.order, Intersect(a.hit, box), true, a.owner, nullptr)) continue;
            frame.findings.push_back(
                {"hit", a.path + " at " + BoxText(a.hit) + " covers the board cell " + cell + " at " + BoxText(box)});
            break;
        }
    }
    return frame;
}

}  // namespace LayoutAudit
