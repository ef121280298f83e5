/*
 * Holds the palettes in one constant table and answers colours from it by place and role. The
 * dictionary builders walk the rows from 0 to LastPlace(), so a row added to the table reaches
 * them without further change. Rows are filled by position, so their order must match both the
 * place indices and the field order of Palette.
 */
#include "_Game/Themes/PlaceThemes.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Lexaline::Themes {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0x22304A gives 34, 48 and 74, divided by 255 about
// 0.13, 0.19 and 0.29. Bits above the lowest 24 are masked away, so opacity comes only from alpha.
constexpr Engine::Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// backdrop, deep backdrop, panel, ink, accent, on-accent, soft, highlight
constexpr std::array<Palette, 13> Table{{
    // 0: the placeholder place, before any place is reached
    {Hex(0x22304A), Hex(0x1A2438), Hex(0xFFFFFF), Hex(0x1E2A44), Hex(0x2F7DD1), Hex(0xFFFFFF), Hex(0xC9D3E3), Hex(0xFFD45C)},
    // harbour
    {Hex(0x3B2F5C), Hex(0x2C2345), Hex(0xFFF8EE), Hex(0x2E2142), Hex(0xE0694A), Hex(0xFFFFFF), Hex(0xE6D6C8), Hex(0xFFC94A)},
    {Hex(0x1F4F5C), Hex(0x173B45), Hex(0xF3FBFC), Hex(0x15343D), Hex(0x1F9AAE), Hex(0xFFFFFF), Hex(0xC5E3E8), Hex(0xFFD966)},
    {Hex(0x2F3F6B), Hex(0x232F50), Hex(0xF4F6FF), Hex(0x1C2648), Hex(0x4C6FE0), Hex(0xFFFFFF), Hex(0xCCD5F2), Hex(0xFFE08A)},
    {Hex(0x5C2F45), Hex(0x452334), Hex(0xFFF4F8), Hex(0x3D1C2D), Hex(0xD0497A), Hex(0xFFFFFF), Hex(0xEBCBD8), Hex(0xFFCF70)},
    // forest
    {Hex(0x1E4D3A), Hex(0x16392B), Hex(0xF2FBF5), Hex(0x153427), Hex(0x2E9E5E), Hex(0xFFFFFF), Hex(0xC6E5D2), Hex(0xF5E16B)},
    {Hex(0x5A4326), Hex(0x43321C), Hex(0xFFF8EC), Hex(0x3A2A15), Hex(0xD98A2B), Hex(0xFFFFFF), Hex(0xEBDCC3), Hex(0xFFE27A)},
    {Hex(0x2D4A22), Hex(0x213719), Hex(0xF5FBEF), Hex(0x1D3015), Hex(0x6AA636), Hex(0xFFFFFF), Hex(0xD3E6C2), Hex(0xF7E26E)},
    {Hex(0x234257), Hex(0x1A3141), Hex(0xF1F8FC), Hex(0x162B39), Hex(0x3A8DBF), Hex(0xFFFFFF), Hex(0xC7DDEA), Hex(0xFFDD75)},
    // mountain
    {Hex(0x3A3F58), Hex(0x2B2F42), Hex(0xF6F7FB), Hex(0x242838), Hex(0xC2504A), Hex(0xFFFFFF), Hex(0xD3D6E2), Hex(0xFFD36B)},
    {Hex(0x4B3A2E), Hex(0x382B22), Hex(0xFFF7F0), Hex(0x31251D), Hex(0xB5673A), Hex(0xFFFFFF), Hex(0xE5D5C9), Hex(0xFFD27A)},
    {Hex(0x1E4A63), Hex(0x16374A), Hex(0xF0F9FF), Hex(0x123044), Hex(0x3BA3D9), Hex(0xFFFFFF), Hex(0xC4E2F2), Hex(0xE8F6FF)},
    {Hex(0x2E2B4F), Hex(0x22203B), Hex(0xF7F5FF), Hex(0x1F1C36), Hex(0x7A5CD6), Hex(0xFFFFFF), Hex(0xD6D0EE), Hex(0xFFD86E)},
}};

}  // namespace

// The switch has no default label, which lets a compiler warn when a new Role lacks a case.
Engine::Color Palette::Of(Role role) const {
    switch (role) {
        case Role::Backdrop: return backdrop;
        case Role::BackdropDeep: return backdropDeep;
        case Role::Panel: return panel;
        case Role::Ink: return ink;
        case Role::Accent: return accent;
        case Role::OnAccent: return onAccent;
        case Role::Soft: return soft;
        case Role::Highlight: return highlight;
    }
    // Reached only by a value outside the listed roles, such as a cast integer.
    return backdrop;
}

// The table's 13 rows give 12.
int LastPlace() { return static_cast<int>(Table.size()) - 1; }

// The clamp comes before the cast, as a negative int would turn into a huge index: -3 reads row 0
// and 20 reads row 12. The reference points into the constant table and stays valid.
const Palette& PaletteOf(int place) { return Table[static_cast<std::size_t>(std::clamp(place, 0, LastPlace()))]; }

Engine::Color ColorOf(int place, Role role) { return PaletteOf(place).Of(role); }

Art::PlaceIndexColorDict Themed(Role role, float alpha) {
    Art::PlaceIndexColorDict colors;
    for (int place = 0; place <= LastPlace(); ++place) {
        Engine::Color color = ColorOf(place, role);
        // Replaces the colour's own alpha and does not multiply it; the table's colours are all
        // opaque, so the result is the opacity asked for.
        color.a = alpha;
        colors.Set(place, color);
    }
    return colors;
}

// Keeps the alpha of the given colour, so a scrim of {0, 0, 0, 0.6} stays at 0.6 for every place.
Art::PlaceIndexColorDict Same(Engine::Color color) {
    Art::PlaceIndexColorDict colors;
    for (int place = 0; place <= LastPlace(); ++place) colors.Set(place, color);
    return colors;
}

// Builds a new dictionary on each call: only copies of the returned pointer share it, and changing
// it leaves other callers' tables alone.
std::shared_ptr<Art::PlaceIndexColorDict> SharedThemed(Role role, float alpha) {
    return std::make_shared<Art::PlaceIndexColorDict>(Themed(role, alpha));
}

std::shared_ptr<Art::PlaceIndexColorDict> SharedSame(Engine::Color color) {
    return std::make_shared<Art::PlaceIndexColorDict>(Same(color));
}

}  // namespace Lexaline::Themes
