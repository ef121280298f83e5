#pragma once
// The layout audit of the frame on screen: what a player sees, read from the canvases' objects and the engine's text
// layouts (never from pixels). Rules, each finding named by its rule:
//
//   "fit"      a drawn text whose laid-out lines do not fit its box: a line dropped, a word broken between letters,
//              lines wider or higher than the box;
//   "overlap"  two drawn texts whose inked lines cross, unless something opaque drawn between them covers the
//              crossing (a popup's panel over the home screen);
//   "hit"      the hit area of an interactive element covering part of another's (neither inside the other, no
//              raycast blocker between them over the crossing, the upper one not a screen-wide backdrop), or covering
//              a board cell of the open level;
//   "covered"  a drawn text partly hidden by something opaque drawn over it (a tooltip over a title), or a board cell's
//              edge under something drawn over the board (a banner over its top row); a popup over the whole of either,
//              and the piece being dragged, are no fault; the board running into the tray's panel;
//   "outside"  a drawn text or an interactive element beyond the screen, or beyond the safe area when it lies under a
//              safe-area view.
//
// Drawn means active, enabled, not clipped away by a mask and seen through its canvas groups (alpha above a trace).
// The texts drawn are kept too, by object path, so that a run in another language can compare them with English.
//
//   LayoutAudit::Frame frame = LayoutAudit::Look();
//   for (const LayoutAudit::Finding& f : frame.findings) ...;   // f.rule, f.text

#include <map>
#include <string>
#include <vector>

namespace LayoutAudit {

struct Finding {
    std::string rule;
    std::string text;
};

struct Frame {
    std::vector<Finding> findings;
    // Path of the text's object -> the string drawn (tags left out).
    std::map<std::string, std::string> texts;
};

Frame Look();

// Whether a drawn string has a letter at all (numbers, prices and signs read the same in every language).
bool HasLetters(const std::string& text);

}  // namespace LayoutAudit
