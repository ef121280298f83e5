/*
 * Checks the container's exceptions against a table: each row builds one exception through its
 * Create function and states the exact message and the keys of its data entries. One test walks
 * that table, and a second one reads data entries back with their original types. A third covers
 * the service key used throughout the rows, with its equality, text form and hash. The sample
 * types exist to give the messages stable names, so renaming one means changing the expected texts
 * as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "Quillon/ServiceLocator/Exceptions.h"

namespace Lexaline::Sample {
// Empty, because the tests need just its identity and its name, which messages print with dots:
// Lexaline.Sample.Coins.
struct Coins {};
struct LevelWon {};
// A state of a type the container does not know, used to show that the value itself is kept and
// not merely its text.
enum class Phase { Playing, Finished };
}  // namespace Lexaline::Sample

namespace {
using namespace Kovrin::Quillon::ServiceLocator;
using Lexaline::Sample::Coins;
using Lexaline::Sample::LevelWon;

// Several Create functions take the type as a pointer, so that nullptr can mean "no type". The
// message then has nothing between its quotes.
const Engine::TypeInfo* CoinsType() { return &Engine::TypeOf<Coins>(); }
const Engine::TypeInfo* WonType() { return &Engine::TypeOf<LevelWon>(); }

// One case of the table. `make` is run by the test and not while the table is built, so a failure
// there falls under the trace of its own row.
struct Row {
    const char* name;
    // Returns a pointer to the base class, which lets one loop check every exception class.
    std::function<std::shared_ptr<Engine::Exception>()> make;
    // Compared as a whole, so punctuation and spacing count too.
    std::string message;
    // Must follow the order in which Data is walked, since the lists are compared element by
    // element. The rows give the keys alphabetically.
    std::vector<std::string> dataKeys;
};

// Takes the exception by its own class and moves it into shared storage. E stays the concrete
// class, so nothing is sliced off when the pointer is converted to the base class.
template <class E>
std::shared_ptr<Engine::Exception> Keep(E e) {
    return std::make_shared<E>(std::move(e));
}

std::vector<Row> Rows() {
    // A key without an id prints as the bare type name.
    const ServiceType plain = ServiceType::Of<Coins>();
    // The id follows the type name in parentheses: "Lexaline.Sample.Coins (daily)".
    const ServiceType withId = ServiceType::Of<Coins>("daily");
    // A key with no type at all, which prints as "(None)".
    const ServiceType none;
    // Stands for the error raised inside a constructor or getter. The rows that pass it on still
    // expect a message without its text.
    const auto inner = std::make_exception_ptr(std::runtime_error("ctor"));
    // The lambdas capture by copy because they run after this function has returned; references to
    // the locals above would dangle by then.
    return {
        {"BusAlreadyRegistered", [=] { return Keep(BusAlreadyRegisteredException::Create(WonType())); },
         "Bus 'Lexaline.Sample.LevelWon' is already registered.", {"Type"}},
        {"ContextAlreadyInitialized", [=] { return Keep(ContextAlreadyInitializedException::Create(withId)); },
         "Cannot register service 'Lexaline.Sample.Coins (daily)' after context initialization.", {"Type"}},
        {"EventResolution",
         [=] { return Keep(EventResolutionException::Create(WonType(), CoinsType(), "SceneContext")); },
         "Event 'Lexaline.Sample.LevelWon' can not be resolved by service 'Lexaline.Sample.Coins' located in context "
         "'SceneContext'.",
         {"ContextName", "EventType", "ResolverType"}},
        {"IncompleteContextDefinition", [=] { return Keep(IncompleteContextDefinitionException::Create()); },
         "Initialization method of the context is not defined.", {}},
        {"IncompleteServiceDefinition", [=] { return Keep(IncompleteServiceDefinitionException::Create(plain)); },
         "Initialization method of the service 'Lexaline.Sample.Coins' is not defined.", {"Type"}},
        {"SceneContextCreation", [=] { return Keep(SceneContextCreationException::Create()); },
         "SceneContextCreator can only be used with templates", {}},
        {"ServiceAlreadyAdopted", [=] { return Keep(ServiceAlreadyAdoptedException::Create(plain)); },
         "Service 'Lexaline.Sample.Coins' is already adopted.", {"Type"}},
        {"ServiceAlreadyRegistered", [=] { return Keep(ServiceAlreadyRegisteredException::Create(none)); },
         "Service '(None)' is already registered.", {"Type"}},
        {"CreationComponentNoArgs", [=] { return Keep(ServiceCreationFailureException::Create(plain, {})); },
         "Service 'Lexaline.Sample.Coins' (Component) requires a single Object argument. Use "
         "FromNew().WithArguments(object). Given arguments: (none)",
         {"Type"}},
        {"CreationComponentNull", [=] { return Keep(ServiceCreationFailureException::Create(plain, {"null"})); },
         "Service 'Lexaline.Sample.Coins' (Component) requires a single Object argument. Use "
         "FromNew().WithArguments(object). Given arguments: null",
         {"Type"}},
        {"CreationComponentTwo",
         [=] {
             // The vector is written out because two bare literals in braces could also be read as
             // a pair of iterators for building a std::string.
             return Keep(ServiceCreationFailureException::Create(
                 plain, std::vector<std::string>{"Engine.GameObject", "Lexaline.Sample.LevelWon"}));
         },
         "Service 'Lexaline.Sample.Coins' (Component) requires a single Object argument. Use "
         "FromNew().WithArguments(object). Given arguments: Engine.GameObject, Lexaline.Sample.LevelWon",
         {"Type"}},
        {"CreationCtor",
         [=] { return Keep(ServiceCreationFailureException::Create(withId, std::vector<std::string>{"int"}, inner)); },
         "Service 'Lexaline.Sample.Coins (daily)' can't be created with the given ctor arguments: int",
         {"ArgumentTypes", "Type"}},
        {"CreationNullGetter", [=] { return Keep(ServiceCreationFailureException::Create(plain)); },
         "Service 'Lexaline.Sample.Coins' can't be created with null getter.", {"Type"}},
        {"CreationGetter",
         [=] { return Keep(ServiceCreationFailureException::Create(plain, std::string("MakeCoins"), inner)); },
         "Service 'Lexaline.Sample.Coins' can't be created with the given getter: MakeCoins", {"FunctionName", "Type"}},
        {"ServiceNotAssignable",
         [=] { return Keep(ServiceNotAssignableException::Create(ServiceType::Of<LevelWon>("x"), plain)); },
         "Register type 'Lexaline.Sample.LevelWon (x)' must be assignable from service type 'Lexaline.Sample.Coins'.",
         {"RegisterType", "ServiceType"}},
        {"ServiceNotExposed", [=] { return Keep(ServiceNotExposedException::Create(plain, "Popup")); },
         "Service 'Lexaline.Sample.Coins' can not be found in any of the exposed types in context 'Popup'.",
         {"ContextName", "Type"}},
        {"ServiceNotFound", [=] { return Keep(ServiceNotFoundException::Create(CoinsType())); },
         "Service 'Lexaline.Sample.Coins' can not be found in any of the active contexts.", {"Type"}},
        {"ServiceNotFoundInTemplate",
         [=] { return Keep(ServiceNotFoundInTemplateException::Create("HintView", CoinsType())); },
         "Template 'HintView' does not contain component 'Lexaline.Sample.Coins'.", {"TemplateName", "Type"}},
        {"ServiceResolution",
         [=] { return Keep(ServiceResolutionException::Create(withId, WonType(), "ProjectContext")); },
         "Service 'Lexaline.Sample.Coins (daily)' can not be resolved by service 'Lexaline.Sample.LevelWon' located "
         "in context 'ProjectContext'.",
         {"ContextName", "ResolverType", "ServiceType"}},
        {"ServiceResolutionNoResolver", [=] { return Keep(ServiceResolutionException::Create(plain, nullptr, "")); },
         "Service 'Lexaline.Sample.Coins' can not be resolved by service '' located in context ''.",
         {"ContextName", "ResolverType", "ServiceType"}},
        {"ServiceTypeError", [=] { return Keep(ServiceTypeException::Create(ServiceType::Of<Coins>(""))); },
         "Service type 'Lexaline.Sample.Coins ()' cannot be registered with Register method, use other suitable "
         "methods.",
         {"Type"}},
        {"StreamResolution",
         [=] { return Keep(StreamResolutionException::Create(WonType(), CoinsType(), "Scene")); },
         "Stream 'Lexaline.Sample.LevelWon' can not be resolved by service 'Lexaline.Sample.Coins' located in context "
         "'Scene'.",
         {"ContextName", "ResolverType", "StreamType"}},
        {"StreamState",
         [=] {
             // The state is passed twice, as text for the message and as a value for the "State"
             // entry.
             return Keep(StreamStateException::Create(WonType(), "Finished", Lexaline::Sample::Phase::Finished));
         },
         "Stream 'Lexaline.Sample.LevelWon' is in an invalid state 'Finished'.", {"State", "Type"}},
        {"SubcontextImpersistence", [=] { return Keep(SubcontextImpersistenceException::Create("Audio")); },
         "Subcontext 'Audio' of the project context must be placed at root or as a child of project context.",
         {"SubcontextName"}},
        {"TimerAlreadyStarted", [=] { return Keep(TimerAlreadyStartedException::Create(WonType())); },
         "Timer 'Lexaline.Sample.LevelWon' is already started.", {"Type"}},
        {"TimerResolution", [=] { return Keep(TimerResolutionException::Create(nullptr, CoinsType(), "Scene")); },
         "Timer '' can not be resolved by service 'Lexaline.Sample.Coins' located in context 'Scene'.",
         {"ContextName", "ResolverType", "TimerType"}},
    };
}

TEST(ContainerExceptions, MessagesAndDataEntriesByteForByte) {
    // The range-based for keeps the returned vector alive until the loop ends, so `row` stays
    // valid.
    for (const Row& row : Rows()) {
        // Adds the row's name to a failure message, as the checks below look the same for every
        // row.
        SCOPED_TRACE(row.name);
        std::shared_ptr<Engine::Exception> e = row.make();
        EXPECT_EQ(e->Message(), row.message);
        // what() must give the same text as Message(), so code that catches the standard base
        // class sees the full message.
        EXPECT_STREQ(e->what(), row.message.c_str());
        std::vector<std::string> keys;
        // Collects just the keys here; the values are checked by type in the next test.
        for (const auto& [key, value] : e->Data) keys.push_back(key);
        EXPECT_EQ(keys, row.dataKeys);
    }
}

// any_cast succeeds just for the exact type that was stored, so each cast below checks the type of
// an entry as well as its value. An entry kept as text would make the cast throw.
TEST(ContainerExceptions, DataHoldsTheValuesThemselves) {
    const auto inner = std::make_exception_ptr(std::runtime_error("ctor failed"));
    auto e = ServiceCreationFailureException::Create(ServiceType::Of<Coins>("a"), std::vector<std::string>{"int", "null"},
                                                     inner);
    // The whole key is stored, id included, and not its printed form.
    EXPECT_EQ(std::any_cast<ServiceType>(e.Data["Type"]), ServiceType::Of<Coins>("a"));
    EXPECT_EQ(std::any_cast<std::vector<std::string>>(e.Data["ArgumentTypes"]),
              (std::vector<std::string>{"int", "null"}));
    // Two exception pointers are equal when they refer to the same exception object, so this shows
    // that the cause was passed on and not rebuilt.
    EXPECT_EQ(e.InnerException(), inner);
    EXPECT_EQ(e.TypeName(), "Kovrin.Quillon.ServiceLocator.ServiceCreationFailureException");

    auto r = ServiceResolutionException::Create(ServiceType::Of<Coins>(), WonType(), "Scene");
    // The cast must name the pointer with its const, because any_cast does not convert between
    // pointer types.
    EXPECT_EQ(std::any_cast<const Engine::TypeInfo*>(r.Data["ResolverType"]), WonType());
    // Kept as a std::string although a literal was passed in, so the entry owns its text.
    EXPECT_EQ(std::any_cast<std::string>(r.Data["ContextName"]), "Scene");

    auto s = StreamStateException::Create(WonType(), "Playing", Lexaline::Sample::Phase::Playing);
    // Comes back as the enum value, which a handler can compare without parsing the message.
    EXPECT_EQ(std::any_cast<Lexaline::Sample::Phase>(s.Data["State"]), Lexaline::Sample::Phase::Playing);
}

TEST(ServiceTypeKey, EqualityAndTextForm) {
    EXPECT_EQ(ServiceType::Of<Coins>(), ServiceType::Of<Coins>());
    EXPECT_EQ(ServiceType::Of<Coins>("a"), ServiceType::Of<Coins>("a"));
    // Having no id and having an empty id are different keys. They also print differently:
    // "Lexaline.Sample.Coins" against "Lexaline.Sample.Coins ()".
    EXPECT_FALSE(ServiceType::Of<Coins>() == ServiceType::Of<Coins>(""));
    // The same id on another type is another service, so both parts take part in the comparison.
    EXPECT_FALSE(ServiceType::Of<Coins>("a") == ServiceType::Of<LevelWon>("a"));
    EXPECT_EQ(ServiceType::Of<Coins>("a").ToString(), "Lexaline.Sample.Coins (a)");
    EXPECT_EQ(ServiceType::Of<Coins>().ToString(), "Lexaline.Sample.Coins");
    EXPECT_EQ(ServiceType().ToString(), "(None)");
    // Equal keys must hash alike or an unordered container could miss an entry. Different keys are
    // not tested for different hashes, since collisions are allowed.
    EXPECT_EQ(ServiceTypeHash{}(ServiceType::Of<Coins>("a")), ServiceTypeHash{}(ServiceType::Of<Coins>("a")));
}

}  // namespace
