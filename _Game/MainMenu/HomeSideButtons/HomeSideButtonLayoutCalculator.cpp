/*
 * Filters, sorts and places the side button items without keeping any state, and returns ids with
 * positions in stack order.
 */
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtonLayoutCalculator.h"

#include <algorithm>

namespace Lexaline::MainMenu::HomeSideButtons {

std::vector<HomeSideButtonLayoutCalculator::Result> HomeSideButtonLayoutCalculator::CalculatePositions(
    const std::vector<Item>& items, Engine::Vector2 basePosition, Engine::Vector2 itemOffset) {
    std::vector<const Item*> visible;
    for (const Item& item : items) {
        if (item.Visible) visible.push_back(&item);
    }
    std::stable_sort(visible.begin(), visible.end(), [](const Item* a, const Item* b) {
        if (a->Priority != b->Priority) return a->Priority < b->Priority;
        return a->Id < b->Id;
    });
    std::vector<Result> results;
    results.reserve(visible.size());
    for (std::size_t i = 0; i < visible.size(); ++i) {
        // Here i counts visible items only, so a hidden one leaves no gap: base (0, 100) and
        // offset (0, -80) give (0, 100), then (0, 20).
        results.push_back({visible[i]->Id, basePosition + itemOffset * static_cast<float>(i)});
    }
    return results;
}

}  // namespace Lexaline::MainMenu::HomeSideButtons
