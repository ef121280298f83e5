#pragma once
// The letters of a level's pieces as a drawn frame shows them. For every letter label of every piece (a blank square
// has none): its text is one whole letter, the pieces' face has a glyph for it, and the frame has ink inside the
// label's rectangle, that is pixels that differ clearly from the colour most of the rectangle has (the piece behind
// the letter). Shared by the drawing tests and the scripted whole session.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Utf8.h"
#include "Engine/Graphics/Font.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/Surface.h"
#include "_Game/Gameplay/Piece/Piece.h"

namespace GameTesting {

// Pixels of the label's rectangle in `frame` that differ clearly from the rectangle's most common colour.
inline int InkedPixels(const Engine::Render::Surface& frame, const Engine::Text& label) {
    const Engine::Rect r = label.GetRectTransform()->GetRect();
    const Engine::Affine2D toScreen = label.LocalToScreen();
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (Engine::Vector2 corner : {Engine::Vector2{r.x, r.y}, Engine::Vector2{r.xMax(), r.yMax()}}) {
        const Engine::Vector2 p = toScreen.Apply(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // Screen points count up from the bottom; the frame's rows run down from the top.
    const int x0 = std::max(0, static_cast<int>(std::ceil(left)));
    const int x1 = std::min(frame.width, static_cast<int>(right));
    const int y0 = std::max(0, frame.height - static_cast<int>(top));
    const int y1 = std::min(frame.height, frame.height - static_cast<int>(std::ceil(bottom)));
    std::map<std::array<int, 3>, int> counts;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = frame.Pixel(x, y);
            ++counts[{p[0] / 8, p[1] / 8, p[2] / 8}];
        }
    }
    if (counts.empty()) return 0;
    const auto mode = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first;
    int inked = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = frame.Pixel(x, y);
            const int distance =
                std::abs(p[0] / 8 - mode[0]) + std::abs(p[1] / 8 - mode[1]) + std::abs(p[2] / 8 - mode[2]);
            inked += distance >= 6 ? 1 : 0;
        }
    }
    return inked;
}

struct DrawnLetters {
    int letters = 0;                          // labels holding a letter
    std::map<int, int> byState;               // of those, per piece position state
    std::vector<std::string> problems;        // one line per label that is not whole, has no glyph or no ink
};

// Fewer inked pixels than this and a letter counts as not drawn.
inline constexpr int MinimumInk = 8;

template <class PieceList>
DrawnLetters CheckDrawnLetters(const Engine::Render::Surface& frame, const PieceList& pieces) {
    DrawnLetters result;
    const Engine::Font& font = *Engine::Font::Default();
    for (auto* contract : pieces) {
        const auto* piece = dynamic_cast<const Lexaline::Gameplay::Piece*>(contract);
        if (!piece) {
            result.problems.push_back("a piece that is not the game's piece");
            continue;
        }
        for (int row = 0; row < static_cast<int>(piece->Rows().size()); ++row) {
            const Lexaline::Gameplay::PieceRow& letters = piece->Rows()[static_cast<std::size_t>(row)];
            for (int column = 0; column < letters.LettersCount(); ++column) {
                const Engine::Text* label = letters.Label(column)->Label();
                const std::string& text = label->GetText();
                if (text.empty()) continue;  // a blank square: its dot stands there
                ++result.letters;
                ++result.byState[static_cast<int>(piece->GetPositionState())];
                const std::string where = "'" + text + "' of piece " + std::to_string(piece->SolutionIndex()) +
                                          " (state " + std::to_string(static_cast<int>(piece->GetPositionState())) +
                                          ") at " + std::to_string(row) + "," + std::to_string(column);
                const std::vector<char32_t> points = Engine::Utf8::Decode(text);
                if (points.size() != 1 || points[0] == 0xFFFD) {
                    result.problems.push_back(where + " is not one letter");
                } else if (!Engine::TextEngine::HasGlyph(font, label->GetFontStyle(), points[0])) {
                    result.problems.push_back(where + " has no glyph");
                }
                const int inked = InkedPixels(frame, *label);
                if (inked < MinimumInk) result.problems.push_back(where + " draws no ink (" + std::to_string(inked) + ")");
            }
        }
    }
    return result;
}

}  // namespace GameTesting
