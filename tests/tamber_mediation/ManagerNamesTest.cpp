/*
 * Follows a mediation name to a live ad manager: the name becomes a type name and module, the type
 * registry is searched for them, and Ads::InitAdManagerInstance creates the manager it finds and
 * then keeps answering that same object. Case in the name does not matter on this path, and an
 * unknown name ends in null. Registrations outlive a single call, so tests that add some list the
 * capitalised names in the fixture's `registered`. The module tests also switch the process-wide
 * simulated-SDK option, which their fixture turns off again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Mediation/ManagerNames.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/Mediation/MediationModules.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "Tamber/Startup/Initializer.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

namespace Mediation = Kovrin::Tamber::Monetization::Mediation;
using Kovrin::Tamber::Monetization::Ads;
using Kovrin::Tamber::Monetization::Internal::AdManagerPlaceholder;

// Its own type name lets a test tell from the created object that the registered class was used,
// and not another placeholder.
class NamedManager : public AdManagerPlaceholder {
public:
    std::string TypeName() const override { return "NamedManager"; }
};
// A class registered under a manager's name that is not a manager.
struct NotAManager {};
// Runs during static initialization, before the tests start. It uses exactly the names derived for
// "admob", so a lookup can meet an entry there and must reject it for its type, not because
// nothing was registered.
const Engine::TypeRegistrar<NotAManager> notAManager{Mediation::ManagerTypeName("admob"),
                                                     Mediation::ManagerModule("admob")};

// The mixed-case "dxMAX" shows the normalization: it becomes "Dxmax" in both the type name and the
// module, with a capital first letter and the rest in lower case.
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
        // The comparison is exact, so order and separators count: type, module, then the fixed
        // version, culture and token text, joined by a comma and a space.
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
    // The list holds the capitalised form of the name, "Dxmax" for "dxmax". The fixture works
    // through it at the end, which keeps NamedManager out of later tests.
    registered.push_back("Dxmax");
    // Compares addresses, since the registry must answer the class's one type object and not an
    // equal description. It is an ASSERT because the next check dereferences the result of the
    // same kind of lookup.
    ASSERT_EQ(Mediation::FindManagerType("DXMAX"), &Engine::TypeOf<NamedManager>());
    EXPECT_TRUE(Mediation::FindManagerType("dxmax")->IsAssignableTo(
        Engine::TypeOf<Kovrin::Tamber::Monetization::Internal::IAdManager>()));

    auto* manager = Ads::InitAdManagerInstance("dxmax");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->TypeName(), "NamedManager");
    // The cache ignores case as well: "dxmax" and "Dxmax" share one manager.
    EXPECT_EQ(Ads::InitAdManagerInstance("Dxmax"), manager) << "a second call answers the cached manager";
    EXPECT_EQ(Ads::InitAdManagerInstance("unknown"), nullptr);
}

// Stand-ins for the modules this build does not carry yet, one class per name.
template <int N>
class StandInManager : public AdManagerPlaceholder {
public:
    // N makes each instantiation a type of its own with a name of its own, so StandInManager<2>
    // answers "StandIn2" and a mix-up between registrations shows.
    std::string TypeName() const override { return "StandIn" + std::to_string(N); }
};

class MediationModulesTest : public AdsTesting::AdsTest {
protected:
    MediationModulesTest() { registered = {"Max", "Dmax", "Dxmax", "Admob", "Metica"}; }
    // The option and the simulated SDK's state are static and would carry over into the next test,
    // so both are put back here.
    ~MediationModulesTest() override {
        Mediation::MediationModules::SimulatedSdks = false;
        Kovrin::Tamber::Monetization::Internal::Max::SimMaxSdk::ResetForTesting();
    }
};

// "admob" must now give StandIn3 although NotAManager was registered under its names at static
// initialization.
TEST_F(MediationModulesTest, EachMediationNameGivesItsManagerOnceAndOthersGiveNone) {
    Engine::LogCapture log;
    Mediation::MediationModules::Register();
    Mediation::RegisterManagerType<StandInManager<1>>("dmax");
    Mediation::RegisterManagerType<StandInManager<2>>("dxmax");
    Mediation::RegisterManagerType<StandInManager<3>>("admob");
    Mediation::RegisterManagerType<StandInManager<4>>("metica");
    struct Case {
        const char* mediation;
        const char* manager;  // null: none
    };
    // "DXMAX" has to reach the registration made as "dxmax". "metica" gives null although StandIn4
    // is registered for it, because its settings are checked too.
    const std::vector<Case> cases = {
        {"max", "MaxAdManager"}, {"dmax", "StandIn1"}, {"DXMAX", "StandIn2"}, {"admob", "StandIn3"},
        {"metica", nullptr},  // the Metica keys are empty
        {"levelplay", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mediation);
        auto* manager = Ads::InitAdManagerInstance(c.mediation);
        if (!c.manager) {
            EXPECT_EQ(manager, nullptr);
            continue;
        }
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->TypeName(), c.manager);
        EXPECT_EQ(Ads::InitAdManagerInstance(c.mediation), manager) << "a second call answers the cached manager";
    }
    // Filling in both keys is enough for the same name to succeed now. The null answered in the
    // loop above must therefore not have been cached.
    settings->MeticaAPIKey = "key";
    settings->MeticaAppID = "app";
    ASSERT_NE(Ads::InitAdManagerInstance("metica"), nullptr);
    EXPECT_EQ(Ads::InitAdManagerInstance("metica")->TypeName(), "StandIn4");
    // Without the SDKs the MAX manager runs on the placeholders.
    EXPECT_TRUE(log.Contains("Instance created: MaxInterpreterPlaceholder"));
    EXPECT_TRUE(log.Contains("Instance created: AmazonInterpreterPlaceholder"));
    EXPECT_EQ(&Engine::TypeOf<Kovrin::Tamber::Monetization::Internal::Max::MaxAdManager>(),
              Mediation::FindManagerType("max"));
}

// The development option: the MAX manager runs on the simulated SDKs, whose deliveries follow the frames.
TEST_F(MediationModulesTest, WithTheSimulatedSdksTheMaxManagerStartsTheSimulatedSdkAndFramesDeliverItsStart) {
    using Kovrin::Tamber::Monetization::Internal::Max::SimMaxSdk;
    // The fixture resets the simulated SDK only in its destructor, so the test does it here before
    // expecting exactly one initialize call.
    SimMaxSdk::ResetForTesting();
    Engine::LogCapture log;
    Mediation::MediationModules::SimulatedSdks = true;
    Mediation::MediationModules::Register();
    ASSERT_NE(Ads::InitAdManagerInstance("max"), nullptr);
    // The previous test expects this very line with the option off; its absence shows that the
    // placeholder was not chosen.
    EXPECT_FALSE(log.Contains("Instance created: MaxInterpreterPlaceholder"));
    EXPECT_EQ(SimMaxSdk::State().initializeCalls, 1);
    EXPECT_FALSE(SimMaxSdk::State().initialized) << "the start is reported a frame later";
    // One frame is enough to deliver the pending start: `initialized` is false before the step and
    // true after it.
    driver.Step();
    EXPECT_TRUE(SimMaxSdk::State().initialized);
}

// The start-up's registrations: the adapters whose managers run on simulated SDKs only with the development option.
TEST_F(MediationModulesTest, TheStartUpOffersTheSimulatedAdaptersOnlyWithTheSimulatedSdks) {
    // With the keys filled in, a null "metica" manager in the first case can only come from the
    // missing adapter, not from empty settings.
    settings->MeticaAPIKey = "key";
    settings->MeticaAppID = "app";
    struct Case {
        bool simulated;
        const char* admob;   // null: none
        const char* metica;  // null: none
    };
    // The case without simulated SDKs comes first because the loop clears neither registrations
    // nor cached managers between passes. In the other order the second pass could still find the
    // adapters of the first.
    const std::vector<Case> cases = {{false, nullptr, nullptr}, {true, "AdmobAdManager", "MeticaAdManager"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.simulated);
        Mediation::MediationModules::SimulatedSdks = c.simulated;
        Kovrin::Tamber::Core::Initializer::RegisterMediationModules();
        EXPECT_NE(Ads::InitAdManagerInstance("max"), nullptr);
        for (const auto& [mediation, manager] : {std::pair{"admob", c.admob}, std::pair{"metica", c.metica}}) {
            auto* made = Ads::InitAdManagerInstance(mediation);
            if (!manager) {
                EXPECT_EQ(made, nullptr) << mediation;
                continue;
            }
            ASSERT_NE(made, nullptr) << mediation;
            EXPECT_EQ(made->TypeName(), manager);
        }
    }
}

}  // namespace
