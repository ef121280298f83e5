// The value and method registries: registration at injection, the late pass, removal with the context, conversion.
#include <algorithm>
#include <cmath>

#include "Quillon/Admin/PinnedAdminValues.h"
#include "tests/quillon_admin/AdminFixture.h"

namespace AdminTests {
namespace {

using RegistryTest = AdminFixture;

// The fixture leaves the mode off, so the contexts started here put nothing in either registry and
// only arm the activation listener.
TEST_F(RegistryTest, WhileOffNothingRegistersAndTheLateHookIsArmedOnce) {
    Wallet* wallet = nullptr;
    Context* context = WalletContext("Shop", &wallet);
    // The context makes this Ledger itself, and NonLazy has it made without anyone resolving it,
    // so the late pass has an object to find.
    Context* books = StartContext("Books", [](Context& c) { c.Register<Ledger>().FromNew().NonLazy(); });
    EXPECT_TRUE(AdminValueRegistry::MemberData().empty());
    EXPECT_TRUE(AdminMethodRegistry::MethodData().empty());
    EXPECT_TRUE(QuillonAdminLateRegistry::IsAdminListenerAdded());
    EXPECT_EQ(AdminMode::ListenerCount(), 1);  // many attempts, one listener
    WalletContext("Shop2");
    // One more context adds no second listener; with two, a single switch-on would call back
    // twice.
    EXPECT_EQ(AdminMode::ListenerCount(), 1);

    std::vector<std::string> changed;
    const auto changes =
        Engine::Callback<void(Context*)>::Lambda([&changed](Context* c) { changed.push_back(c->ObjectName()); });
    Context::OnContextChange.Follow(changes);
    AdminMode::Set(true);  // the late pass: the components of active contexts and the plain services they made
    // The event is static while the callback holds `changed` by reference, so it has to be
    // unfollowed before this test returns. It also keeps "Books again" below out of the list.
    Context::OnContextChange.Unfollow(changes);
    ASSERT_NE(Member("Coin/Amount"), nullptr);
    // "Shop" and "Shop2" each carry a Wallet with the same paths, so one entry remains and it
    // belongs to the later context.
    EXPECT_EQ(AdminValueRegistry::TryGetMember(Member("Coin/Amount"))->Context->ObjectName(), "Shop2");
    EXPECT_NE(AdminMethodRegistry::TryGetMethod("Coin/Add Coins"), nullptr);
    // The plain Ledger lists its row at once, bound to its own context and object, and its context tells the panel.
    ASSERT_NE(Member("Books/Entries"), nullptr);
    EXPECT_EQ(AdminValueRegistry::TryGetMember(Member("Books/Entries"))->Context->ObjectName(), "Books");
    ASSERT_TRUE(AdminValueRegistry::TrySetValue(Member("Books/Entries"), std::string("4")));
    // The text "4" arrives as the int 4 in the very object the context resolves, which shows the
    // entry is bound to the live service and not to a copy.
    EXPECT_EQ(books->Resolve<Ledger>(nullptr, std::nullopt, true)->entries, 4);
    // Looks for the name rather than comparing the whole list, as the wallet contexts may report
    // changes too.
    EXPECT_NE(std::find(changed.begin(), changed.end(), "Books"), changed.end());
    (void)context;
    (void)wallet;

    // Made again with the mode on, a plain object registers at its injection.
    StartContext("Books again", [](Context& c) { c.Register<Ledger>().FromNew().NonLazy(); });
    // The mode was not switched again in between, so no listener ran: the injection itself took
    // the path over from "Books".
    EXPECT_EQ(AdminValueRegistry::TryGetMember(Member("Books/Entries"))->Context->ObjectName(), "Books again");
}

// Both wallets declare identical paths, so the second registration takes over each entry of the
// first.
TEST_F(RegistryTest, TheLastRegistrationWinsAndOnlyItsContextRemovesTheEntry) {
    AdminMode::Set(true);
    Wallet* first = nullptr;
    Wallet* second = nullptr;
    Context* a = WalletContext("A", &first);
    Context* b = WalletContext("B", &second);
    const AdminMemberInfo* amount = Member("Coin/Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(AdminValueRegistry::TryGetMember(amount)->Context, b);
    ASSERT_TRUE(AdminValueRegistry::TrySetValue(amount, std::string("77")));
    // The write reaches only the owner of the entry; the first wallet keeps its initial 10.
    EXPECT_EQ(second->coins, 77);
    EXPECT_EQ(first->coins, 10);

    // The context that lost the entry goes first. Its removal must pass over entries now owned by
    // `b`; destroying `b` first would empty the path at once and leave that rule untested.
    Engine::Object::DestroyImmediate(a->GetGameObject());
    EXPECT_NE(Member("Coin/Amount"), nullptr);
    Engine::Object::DestroyImmediate(b->GetGameObject());
    EXPECT_EQ(Member("Coin/Amount"), nullptr);
    // Methods leave together with the values of their context.
    EXPECT_EQ(AdminMethodRegistry::TryGetMethod("Coin/Add Coins"), nullptr);
}

TEST_F(RegistryTest, RemovalWhileTheModeIsOffLeavesEveryEntry) {
    AdminMode::Set(true);
    Context* context = WalletContext("Shop");
    // Must come before the destruction: with the mode still on, the entries would go with their
    // context, as in the test above.
    AdminMode::Set(false);
    Engine::Object::DestroyImmediate(context->GetGameObject());
    EXPECT_NE(Member("Coin/Amount"), nullptr);
    // The object is gone with its context: the entry reads as having none.
    EXPECT_FALSE(AdminValueRegistry::GetInstance(Member("Coin/Amount")).has_value());
    // "3" would convert, but there is no object left to write to, so the call reports false
    // instead of throwing.
    EXPECT_FALSE(AdminValueRegistry::TrySetValue(Member("Coin/Amount"), std::string("3")));
}

// Follows method entries from registration through their stored arguments to the call, including
// unknown paths and a method that throws.
TEST_F(RegistryTest, MethodEntriesByPathWithTheirArguments) {
    AdminMode::Set(true);
    Wallet* wallet = nullptr;
    WalletContext("Shop", &wallet);
    // One method under two paths: two entries, each with its own arguments.
    ASSERT_EQ(AdminMethodRegistry::MethodData().size(), 3u);
    // Entries keep the order of Wallet's declaration, with "Coin/Fail" third.
    EXPECT_EQ(AdminMethodRegistry::MethodData()[0].first, "Coin/Add Coins");
    EXPECT_EQ(AdminMethodRegistry::MethodData()[1].first, "Coin/Add Many");
    const auto args = AdminMethodRegistry::GetCurrentArguments("Coin/Add Coins");
    ASSERT_TRUE(args.has_value());
    ASSERT_EQ(args->size(), 1u);
    EXPECT_EQ((*args)[0].first, "amount");
    EXPECT_EQ(AdminValueText((*args)[0].second), "5");
    EXPECT_FALSE(AdminMethodRegistry::GetCurrentArguments("Coin/None").has_value());

    // AddCoins returns void, so there is no value to hand back. An unknown path gives the same
    // empty result below, so emptiness alone does not show that a call took place.
    EXPECT_FALSE(AdminMethodRegistry::CallMethod("Coin/Add Coins").has_value());  // no result
    AdminMethodRegistry::CallMethod("Coin/Add Many");                            // "100" converted to int
    // 10 at the start, plus 5 from "Add Coins", plus 100 from "Add Many".
    EXPECT_EQ(wallet->coins, 115);
    EXPECT_FALSE(AdminMethodRegistry::CallMethod("Coin/None").has_value());
    // The method's own exception reaches the caller; the registry does not swallow it.
    EXPECT_THROW(AdminMethodRegistry::CallMethod("Coin/Fail"), Engine::InvalidOperationException);
    // A method's path is not a value's.
    EXPECT_EQ(Member("Coin/Add Coins"), nullptr);

    // Two methods under one path: one entry, the later method.
    Lamp* lamp = nullptr;
    StartContext("Hall", [&lamp](Context& c) {
        lamp = c.GetGameObject()->AddComponent<Lamp>();
        c.Register<Lamp>().FromInstance(lamp).NonLazy();
    });
    // Three entries from the wallet and one for "Lone", although Lamp declares two methods there.
    EXPECT_EQ(AdminMethodRegistry::MethodData().size(), 4u);
    EXPECT_EQ(AdminMethodRegistry::TryGetMethod("Lone")->MethodInfo->name, "Off");
    // Off has a visible effect only on a lamp that is on.
    lamp->on = true;
    AdminMethodRegistry::CallMethod("Lone");
    EXPECT_FALSE(lamp->on);
}

// Runs a table of writes against one wallet and reads each member back as text, whether or not the
// write was accepted.
TEST_F(RegistryTest, ValuesConvertFromTextTheSameInEveryLocale) {
    AdminMode::Set(true);
    Wallet* wallet = nullptr;
    WalletContext("Shop", &wallet);
    // For a refused write, `reads` is whatever the last accepted write to that member left behind.
    struct Case {
        const char* path;
        AdminValue written;
        bool converts;
        const char* reads;  // the member's text afterwards
    };
    // The rows depend on their order. " -7 " is accepted with its spaces, so the refused "4x",
    // "1.5" and "99999999999" after it must all still read "-7". A lone comma counts as a decimal
    // sign, so "1,5" reads 1.5, but "1,000.5" is refused. An enumeration takes its exact name or
    // its number: "2" gives Turbo, while "fast" fails on its case.
    const std::vector<Case> cases = {
        {"Coin/Amount", std::string("42"), true, "42"},
        {"Coin/Amount", std::string(" -7 "), true, "-7"},
        {"Coin/Amount", std::string("4x"), false, "-7"},
        {"Coin/Amount", std::string("1.5"), false, "-7"},
        {"Coin/Amount", std::string("99999999999"), false, "-7"},  // beyond 32 bits
        {"Coin/Amount", std::int64_t{12}, true, "12"},
        {"Coin/Small", std::string("255"), true, "255"},
        {"Coin/Small", std::string("256"), false, "255"},
        {"Coin/Small", std::string("-1"), false, "255"},
        {"Coin/Rate", std::string("1,5"), true, "1.5"},
        {"Coin/Rate", std::string("2.25"), true, "2.25"},
        {"Coin/Rate", std::string("-3e2"), true, "-300"},
        {"Coin/Rate", std::string("1,000.5"), false, "-300"},
        {"Coin/Rate", std::string("abc"), false, "-300"},
        {"Coin/Rate", std::string(""), false, "-300"},
        {"Coin/Rate", std::string("nan"), false, "-300"},
        {"Coin/Enabled", std::string("True"), true, "True"},
        {"Coin/Enabled", std::string("false"), true, "False"},
        {"Coin/Enabled", std::string("yes"), false, "False"},
        {"Coin/Enabled", true, true, "True"},
        {"Coin/Title", std::string("big purse"), true, "big purse"},
        {"Coin/Title", std::int64_t{5}, true, "5"},
        {"Coin/Speed", std::string("Fast"), true, "Fast"},
        {"Coin/Speed", std::string("2"), true, "Turbo"},
        {"Coin/Speed", std::string("fast"), false, "Turbo"},
        {"Coin/Speed", std::string("Warp"), false, "Turbo"},
        {"Coin/Extra/Bonus", std::string("8"), true, "8"},  // a property, through its setter
        {"Coin/Extra/Bonus", std::string("eight"), false, "8"},
    };
    for (const Case& c : cases) {
        const AdminMemberInfo* member = Member(c.path);
        // Ends the whole test on a mistyped path, since the calls below need a member.
        ASSERT_NE(member, nullptr) << c.path;
        if (c.converts) {
            EXPECT_TRUE(AdminValueRegistry::TrySetValue(member, c.written)) << c.path << " " << AdminValueText(c.written);
        } else {
            // A value that does not convert throws; the plain false seen in the removal test
            // stands for an entry whose object is gone.
            EXPECT_ANY_THROW(AdminValueRegistry::TrySetValue(member, c.written))
                << c.path << " " << AdminValueText(c.written);
        }
        // Checked after both branches, so a refused write is also shown to leave the member
        // untouched. The dereference relies on the wallet still being alive.
        EXPECT_EQ(AdminValueText(*AdminValueRegistry::GetInstance(member)), c.reads)
            << c.path << " " << AdminValueText(c.written);
    }
    // Reads the wallet directly, so the table's results do not rest on the registry's text alone.
    // These are the last accepted writes: "2", "8" and "-3e2".
    EXPECT_EQ(wallet->speed, Speed::Turbo);
    EXPECT_EQ(wallet->Bonus(), 8);
    EXPECT_FLOAT_EQ(wallet->rate, -300.0f);
}

TEST_F(RegistryTest, ChoicesAndTheOrderOfEntries) {
    AdminMode::Set(true);
    WalletContext("Shop");
    // A null result means the member has no choices, as for "Coin/Amount" below. Otherwise it
    // points to a holder of the list, hence the double dereference further down.
    const AdminChoices* choices = AdminValueRegistry::GetChoices(Member("Coin/Mode"));
    ASSERT_NE(choices, nullptr);
    ASSERT_EQ((*choices)->size(), 3u);
    EXPECT_EQ(AdminValueText((**choices)[2]), "3");
    EXPECT_EQ(AdminValueRegistry::GetChoices(Member("Coin/Amount")), nullptr);
    std::vector<std::string> paths;
    // Values follow Wallet's declaration order, and the methods do not appear among them.
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) paths.push_back(data.Path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Coin/Amount", "Coin/Rate", "Coin/Enabled", "Coin/Title", "Coin/Speed",
                                               "Coin/Small", "Coin/Mode", "Coin/Extra/Bonus"}));
    // Registering the same objects again replaces entries in place.
    Context::AdjustAllAdminAttributes();
    // Still eight entries after the second registration, with the amount in front: a replaced
    // entry keeps its place instead of moving to the end.
    EXPECT_EQ(AdminValueRegistry::MemberData().size(), paths.size());
    EXPECT_EQ(AdminValueRegistry::MemberData().front().second.Path, "Coin/Amount");
}

}  // namespace
}  // namespace AdminTests
