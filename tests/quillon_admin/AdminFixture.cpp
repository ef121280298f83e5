/*
 * Provides the switch behind the admin mode, the wrapper that reports it to the framework, and the
 * member tables of the sample classes. AdminMode and SuperUserWrapper share one flag and one
 * listener list, so a listener added through the wrapper runs when a test calls Set(true). The
 * registrars at namespace scope run during static initialisation and give the engine the sample
 * types and the wrapper by name.
 */
#include "tests/quillon_admin/AdminFixture.h"

#include "Quillon/Tamber/SuperUser.h"

namespace AdminTests {
namespace {
bool active = false;
// Built on first call, so the list is ready whichever translation unit's static initialisation
// asks for it first.
std::vector<Kovrin::Quillon::Tamber::ISuperUserWrapper::Listener>& Listeners() {
    static std::vector<Kovrin::Quillon::Tamber::ISuperUserWrapper::Listener> listeners;
    return listeners;
}
}  // namespace

void AdminMode::Set(bool on) {
    // Worked out before the flag is overwritten: a second Set(true) in a row runs no listener, and
    // neither does Set(false).
    const bool switchedOn = on && !active;
    // Set ahead of the listeners, so one that asks IsActive() already sees true.
    active = on;
    if (switchedOn) {
        // Walks a copy, because a listener may add another and growing the real list would
        // invalidate the iteration; the newcomer first runs at the next switch-on.
        for (const auto& listener : std::vector(Listeners())) listener();
    }
}
bool AdminMode::IsActive() { return active; }
int AdminMode::ListenerCount() { return static_cast<int>(Listeners().size()); }
// Drops the flag directly, so no listener runs. The list is process-wide and would otherwise carry
// one test's listeners into the next.
void AdminMode::Reset() {
    active = false;
    Listeners().clear();
}

void Wallet::DeclareAdminMembers(AdminMembers<Wallet>& m) {
    // Declaration order is the order the tests expect in the registries and on the page. AddCoins
    // stands under two paths with a number and a text as stored argument, so calling "Add Many"
    // also covers conversion to int.
    m.Value("Coin/Amount", &Wallet::coins, "coins")
        .Value("Coin/Rate", &Wallet::rate, "rate")
        .Value("Coin/Enabled", &Wallet::enabled, "enabled")
        .Value("Coin/Title", &Wallet::title, "title")
        .Value("Coin/Speed", &Wallet::speed, "speed")
        .Value("Coin/Small", &Wallet::small, "small")
        .Value("Coin/Mode", &Wallet::mode, "mode",
               std::vector<AdminValue>{std::int64_t{1}, std::int64_t{2}, std::int64_t{3}})
        .Property("Coin/Extra/Bonus", &Wallet::Bonus, &Wallet::SetBonus, "Bonus")
        .Method("Coin/Add Coins", &Wallet::AddCoins, "AddCoins", {std::int64_t{5}}, {"amount"})
        .Method("Coin/Add Many", &Wallet::AddCoins, "AddCoins", {std::string("100")}, {"amount"})
        .Method("Coin/Fail", &Wallet::Fail, "Fail");
}
QUILLON_ADMIN_MEMBERS(Wallet);

void Lamp::DeclareAdminMembers(AdminMembers<Lamp>& m) {
    // Toggle and Off share the path "Lone" on purpose; the tests expect the later one, Off, to
    // hold the entry, so keep this order.
    m.Value("Solo", &Lamp::on, "on").Method("Lone", &Lamp::Toggle, "Toggle").Method("Lone", &Lamp::Off, "Off");
}
QUILLON_ADMIN_MEMBERS(Lamp);

void Ledger::DeclareAdminMembers(AdminMembers<Ledger>& m) { m.Value("Books/Entries", &Ledger::entries, "entries"); }
QUILLON_ADMIN_MEMBERS(Ledger);

namespace {
const Engine::TypeRegistrar<Wallet, Engine::Component> regWallet{"Lexaline.AdminSample.Wallet", "Lexaline",
                                                                  Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Lamp, Engine::Component> regLamp{"Lexaline.AdminSample.Lamp", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Ledger> regLedger{"Lexaline.AdminSample.Ledger", "Lexaline"};
}  // namespace

}  // namespace AdminTests

// The header declares this specialisation, since C++ requires that before any use that would
// instantiate the template.
template <>
const Kovrin::Quillon::Admin::AdminEnumInfo& Kovrin::Quillon::Admin::AdminEnum<AdminTests::Speed>::Info() {
    // The numbers must match the enumerators of Speed: the text "2" has to end as Speed::Turbo.
    static const AdminEnumInfo info{"Speed", {{"Slow", 0}, {"Fast", 1}, {"Turbo", 2}}};
    return info;
}

// The facade's wrapper in this test program: the switch above.
namespace Kovrin::Quillon::Tamber {
class SuperUserWrapper : public ISuperUserWrapper {
public:
    bool IsActive() override { return AdminTests::AdminMode::IsActive(); }
    void AddAdminActivatedListener(const Listener& listener) override { AdminTests::Listeners().push_back(listener); }
    void RemoveAdminActivatedListener(const Listener&) override {}
};
namespace {
const Engine::TypeRegistrar<SuperUserWrapper, ISuperUserWrapper> regWrapper{"Kovrin.Quillon.Tamber.SuperUserWrapper",
                                                                            "Quillon.Tamber"};
}
}  // namespace Kovrin::Quillon::Tamber
