/*
 * Gives the polymorphic test records their type names through static objects that run before main,
 * and builds the filled golden record that tests compare text against.
 */
#include "tests/tamber_json/TestRecords.h"

namespace JsonTest {

namespace {
const Engine::TypeRegistrar<Shape> shapeNames{"JsonTest.Shape", "Tests"};
const JsonRecordRegistrar<Circle, Shape> circleRecord{"JsonTest.Circle", "Tests"};
const Engine::TypeRegistrar<Square, Shape> squareNames{"JsonTest.Square", "Tests"};
const JsonRecordRegistrar<Stranger> strangerRecord{"JsonTest.Stranger", "Tests"};
const Engine::TypeRegistrar<Typed> typedNames{"JsonTest.Typed", "Tests"};
const JsonRecordRegistrar<TypedChild, Typed> typedChildRecord{"JsonTest.TypedChild", "Tests"};
}  // namespace

GoldenRecord MakeGolden() {
    GoldenRecord g;
    // A default GoldenRecord has an empty stack; as stacks are written top first, these pushes
    // come out as [2,1], whereas the queue gives [3,4].
    g.stack.push(1);
    g.stack.push(2);
    g.queue.push(3);
    g.queue.push(4);
    auto circle = std::make_shared<Circle>();
    circle->id = 8;
    circle->radius = 0.75f;
    g.shape = circle;
    JsonMap raw;
    raw.InsertOrAssign("deep", JsonObject(JsonArray{JsonObject(true), JsonObject(), JsonObject(1.5)}));
    g.raw = JsonObject(std::move(raw));
    return g;
}

}  // namespace JsonTest
