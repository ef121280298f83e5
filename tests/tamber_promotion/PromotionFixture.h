#pragma once
// Promotion and updater tests: an SDK test on a fresh engine with the settings records put in place (the SDK canvas,
// the built-in and test templates), a device-data back-end whose store answers as the test says, and the addresses
// opened recorded.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Resources.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/Updater/Updater.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace PromotionTesting {

namespace Sdk = Kovrin::Tamber::Core;
namespace Tools = Kovrin::Tamber::Tools;

struct StoreAnswer : Tools::Internal::NativeDataPlaceholder {
    bool updateAvailable = false;
    int asked = 0;
    void GetIsUpdateAvailableAsync(std::function<void(bool)> callback) override {
        ++asked;
        callback(updateAvailable);
    }
    std::string GetStoreURL() override { return "market://details?id=test"; }
};

class PromotionTest : public Testing::SdkTest {
protected:
    PromotionTest() {
        Sdk::UIElements::RegisterBuiltInTemplates();
        resources->Canvas = {Sdk::UIElements::CanvasTemplateName};
        resources->ForceUpdateImmediate = {Tools::Updater::BUILT_IN_TEMPLATE};
        Sdk::ResourceData::SetInstance(resources);
        Sdk::TamberData::SetInstance(settings);
        Tools::NativeData::SetInstanceForTesting(store);
        Tools::UrlOpener::Opener = [this](const std::string& url) { opened.push_back(url); };
    }
    ~PromotionTest() override {
        Sdk::ResourceData::SetInstance(nullptr);
        Sdk::TamberData::SetInstance(nullptr);
    }

    std::shared_ptr<Sdk::ResourceData> resources = std::make_shared<Sdk::ResourceData>();
    std::shared_ptr<Sdk::TamberData> settings = std::make_shared<Sdk::TamberData>();
    std::shared_ptr<StoreAnswer> store = std::make_shared<StoreAnswer>();
    std::vector<std::string> opened;
};

}  // namespace PromotionTesting
