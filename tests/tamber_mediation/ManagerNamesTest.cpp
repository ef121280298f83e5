#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Mediation/ManagerNames.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

namespace Mediation = Kovrin::Tamber::Monetization::Mediation;
using Kovrin::Tamber::Monetization::Ads;
using Kovrin::Tamber::Monetization::Internal::AdManagerPlaceholder;

class NamedManager : public AdManagerPlaceholder {
public:
    std::string TypeName() const override { return "NamedManager"; }
};
// A class registered under a manager's name that is not a manager.
struct NotAManager {};
const Engine::TypeRegistrar<NotAManager> notAManager{Mediation::ManagerTypeName("admob"),
                                                     Mediation::ManagerModule("admob")};

TEST(MediationNamesTest, EveryMediationNameGivesItsManagerTypeAndModule) {
    struct Case {
        const char* mediation;
        const char* type;
        const char* module;
    };
    const std::vector<Case> cases = {
        {"max", "Kovrin.Tamber.Monetization.Internal.Max.MaxAdManager", "Tamber.Mediation.Max.Core"},
        {"dmax", "Kovrin.Tamber.Monetization.Internal.Dmax.DmaxAdManager", "Tamber.Mediation.Dmax.Core"},
        {"dxMAX", "Kovrin.Tamber.Monetization.Internal.Dxmax.DxmaxAdManager", "Tamber.Mediation.Dxmax.Core"},
        {"admob", "Kovrin.Tamber.Monetization.Internal.Admob.AdmobAdManager", "Tamber.Mediation.Admob.Core"},
        {"metica", "Kovrin.Tamber.Monetization.Internal.Metica.MeticaAdManager", "Tamber.Mediation.Metica.Core"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mediation::ManagerTypeName(c.mediation), c.type);
        EXPECT_EQ(Mediation::ManagerLookupText(c.mediation), std::string(c.type) + ", " + c.module +
                                                                 ", Version=1.0.0.0, Culture=neutral, "
                                                                 "PublicKeyToken=null");
    }
}

class MediationRegistrationTest : public AdsTesting::AdsTest {};

TEST_F(MediationRegistrationTest, ARegisteredManagerIsFoundByItsNameOnceAndOthersAreNot) {
    EXPECT_EQ(Mediation::FindManagerType("unknown"), nullptr);
    EXPECT_EQ(Mediation::FindManagerType("admob"), nullptr) << "registered under the name but not a manager";

    Mediation::RegisterManagerType<NamedManager>("dxmax");
    registered.push_back("Dxmax");
    ASSERT_EQ(Mediation::FindManagerType("DXMAX"), &Engine::TypeOf<NamedManager>());
    EXPECT_TRUE(Mediation::FindManagerType("dxmax")->IsAssignableTo(
        Engine::TypeOf<Kovrin::Tamber::Monetization::Internal::IAdManager>()));

    auto* manager = Ads::InitAdManagerInstance("dxmax");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->TypeName(), "NamedManager");
    EXPECT_EQ(Ads::InitAdManagerInstance("Dxmax"), manager) << "a second call answers the cached manager";
    EXPECT_EQ(Ads::InitAdManagerInstance("unknown"), nullptr);
}

}  // namespace
