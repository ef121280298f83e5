/*
 * Tests the engine's run-time type records, its comparable callbacks and the packed form of its
 * dates. Registrar objects at namespace scope enter a few small types under dotted names before
 * the tests run, and the type and callback tests find those records again by type, by name or from
 * an object. A type has one record, so the tests compare addresses, not contents. The date test
 * uses no registered type.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Callback.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/TypeRegistry.h"

namespace TestNs {
struct IThing {
    virtual ~IThing() = default;
    virtual int Value() const = 0;
};
struct Base {
    virtual ~Base() = default;
    int base = 1;
};
// IThing is the second base, so its part does not start the object: a cast from Thing to IThing
// has to move the pointer.
struct Thing : Base, IThing {
    int Value() const override { return 42; }
    void Touch(int n) { touched += n; }
    int touched = 0;
    struct Nested {};
};
struct Unrelated {};
}  // namespace TestNs

namespace {
const Engine::TypeRegistrar<TestNs::IThing> regI{"TestNs.IThing", "Tests", Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<TestNs::Base> regB{"TestNs.Base", "Tests"};
const Engine::TypeRegistrar<TestNs::Thing, TestNs::Base, TestNs::IThing> regT{"TestNs.Thing", "Tests"};
const Engine::TypeRegistrar<TestNs::Thing::Nested> regN{"TestNs.Thing+Nested", "Tests"};
const Engine::TypeRegistrar<TestNs::Unrelated> regU{"TestNs.Unrelated", "Tests"};
}  // namespace

TEST(TypeRegistry, NamesAndLookUps) {
    const auto& t = Engine::TypeOf<TestNs::Thing>();
    EXPECT_EQ(t.FullName(), "TestNs.Thing");
    // Name leaves out the namespace and the enclosing type: "TestNs.Thing+Nested" gives "Nested".
    EXPECT_EQ(t.Name(), "Thing");
    EXPECT_EQ(Engine::TypeOf<TestNs::Thing::Nested>().Name(), "Nested");
    EXPECT_EQ(Engine::TypeRegistry::Instance().FindByName("TestNs.Thing"), &t);
    EXPECT_EQ(Engine::TypeRegistry::Instance().FindByName(
                  "TestNs.Thing, Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"),
              &t);
    // The part after the comma counts when it is given: "Tests" is the one Thing was registered
    // with, while "Other" finds nothing although the type name exists.
    EXPECT_EQ(Engine::TypeRegistry::Instance().FindByName("TestNs.Thing, Other"), nullptr);
    EXPECT_EQ(Engine::TypeRegistry::Instance().FindByName("TestNs.Missing"), nullptr);
    EXPECT_TRUE(Engine::TypeOf<TestNs::IThing>().IsInterface());
    EXPECT_TRUE(t.IsAssignableTo(Engine::TypeOf<TestNs::IThing>()));
    EXPECT_FALSE(Engine::TypeOf<TestNs::Base>().IsAssignableTo(t));
}

TEST(TypeRegistry, CreatesAndCastsAcrossInterfaces) {
    auto thing = Engine::TypeOf<TestNs::Thing>().CreateAs<TestNs::IThing>();
    ASSERT_TRUE(thing);
    EXPECT_EQ(thing->Value(), 42);
    EXPECT_THROW(Engine::TypeOf<TestNs::Unrelated>().CreateAs<TestNs::IThing>(), Engine::InvalidCastException);
    TestNs::Thing real;
    // Even through a reference to the interface, the answer is the type of the whole object.
    TestNs::IThing& asI = real;
    EXPECT_EQ(&Engine::RuntimeTypeOf(asI), &Engine::TypeOf<TestNs::Thing>());
}

TEST(Callback, EqualityFollowsTargetAndMember) {
    TestNs::Thing a, b;
    auto a1 = ENGINE_CALLBACK(&a, TestNs::Thing, Touch);
    auto a2 = ENGINE_CALLBACK(&a, TestNs::Thing, Touch);
    auto b1 = ENGINE_CALLBACK(&b, TestNs::Thing, Touch);
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == b1);
    a1(3);
    EXPECT_EQ(a.touched, 3);
    EXPECT_STREQ(a1.MethodName(), "Touch");
    EXPECT_EQ(a1.TargetType(), &Engine::TypeOf<TestNs::Thing>());
    // Lambdas made separately differ even when their bodies are alike; a copy equals its source.
    auto l1 = Engine::Callback<void(int)>::Lambda([](int) {});
    auto l2 = Engine::Callback<void(int)>::Lambda([](int) {});
    auto l1copy = l1;
    EXPECT_FALSE(l1 == l2);
    EXPECT_TRUE(l1 == l1copy);
    EXPECT_TRUE(l1.IsStatic());
}

TEST(DateTime, PackedFormRoundTrips) {
    Engine::DateTime midnight(2024, 1, 31);
    // 738915 days since 1 January of year 1, times 864000000000 ticks of 100 nanoseconds a day.
    EXPECT_EQ(midnight.ToBinary(), 638422560000000000LL);
    Engine::DateTime utc(2024, 1, 31, 12, 30, 15, 250, Engine::DateTimeKind::Utc);
    auto back = Engine::DateTime::FromBinary(utc.ToBinary());
    EXPECT_EQ(back, utc);
    // Checked apart from the time, so a lost kind shows even if equality does not compare it.
    EXPECT_EQ(back.Kind(), Engine::DateTimeKind::Utc);
    Engine::DateTime local(2024, 7, 1, 8, 0, 0, 0, Engine::DateTimeKind::Local);
    EXPECT_LT(local.ToBinary(), 0);
    EXPECT_EQ(Engine::DateTime::FromBinary(local.ToBinary()), local);
    EXPECT_EQ(midnight.Year(), 2024);
    EXPECT_EQ(midnight.Month(), 1);
    EXPECT_EQ(midnight.Day(), 31);
    EXPECT_EQ(midnight.DayOfWeekValue(), Engine::DayOfWeek::Wednesday);
    EXPECT_EQ(Engine::DateTime(2024, 12, 31).DayOfYear(), 366);
}
