/*
 * Holds ComponentCast to the answers of dynamic_cast, over one object that carries related,
 * unrelated and multiply derived components. Both results are compared as pointers, so a cast that
 * finds the right type but the wrong address fails too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Engine/Runtime/ComponentCast.h"
#include "Engine/Runtime/GameObject.h"
#include "tests/support/TestDriver.h"

using namespace Engine;

namespace {

struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// The component part of this one does not start the object, so a cast to it must move the pointer.
struct Interface {
    virtual ~Interface() = default;
    int padding = 0;
};
struct Mixed : Interface, Derived {};
template <int N>
struct Numbered : Component {};

// Adds one component for each number in the sequence, each of them a type of its own.
template <int... N>
void AddNumbered(GameObject* o, std::integer_sequence<int, N...>) {
    (o->AddComponent<Numbered<N>>(), ...);
}

TEST(ComponentCastTest, AnswersAsDynamicCastForEveryTypeBeforeAndAfterItIsKnown) {
    Testing::TestDriver driver;
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Base>();
    o->AddComponent<Derived>();
    o->AddComponent<Other>();
    o->AddComponent<Mixed>();
    AddNumbered(o, std::make_integer_sequence<int, 24>{});  // more types than the table first holds
    const std::vector<Component*> all = o->AllComponents();
    // The second round asks the same questions again, when every pair of types has been met once
    // and a remembered answer can be used.
    for (int round = 0; round < 2; ++round) {
        for (Component* c : all) {
            EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Other>(c), dynamic_cast<Other*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Mixed>(c), dynamic_cast<Mixed*>(c)) << typeid(*c).name();
            // Only the last component added matches this type, so its one non-null answer comes
            // after many refusals.
            EXPECT_EQ(ComponentCast<Numbered<23>>(c), dynamic_cast<Numbered<23>*>(c)) << typeid(*c).name();
        }
    }
    EXPECT_EQ(ComponentCast<Base>(nullptr), nullptr);
}

}  // namespace
