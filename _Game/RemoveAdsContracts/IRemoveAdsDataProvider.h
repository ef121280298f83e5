#pragma once
// What the home screen's side buttons ask the remove-ads offer: whether the remove-ads button is to be shown (false
// for a player with the ad-free right; otherwise true once the current level has reached the largest level of the
// offer's no-ads list). The side buttons read it once when they build. Main thread.

namespace Lexaline::RemoveAdsContracts {

class IRemoveAdsDataProvider {
public:
    virtual ~IRemoveAdsDataProvider() = default;
    virtual bool IsRemoveAdsButtonVisible() const = 0;
};

}  // namespace Lexaline::RemoveAdsContracts
