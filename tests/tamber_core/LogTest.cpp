/*
 * Checks the text, severity and filtering of the lines that Log writes to the engine log. A call
 * passes the level test first; only then is its message turned into text and written as "TAMBER/",
 * the tag, the message and the time on a line of its own. The level is shared state set by
 * SetLogRate, so a test that depends on it sets it before it logs. Exceptions add an entry of
 * their own after the error line, and critical errors ignore the level and repeat over real time
 * until a limit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using Engine::LogType;
using Kovrin::Tamber::Core::Log;
using Kovrin::Tamber::Core::LogLevel;
using Kovrin::Tamber::Core::Internal::BaseLog;
using Kovrin::Tamber::Core::Internal::LogPlaceholder;
using Kovrin::Tamber::Core::Internal::Tag;

// Closes each expected line. Texts are compared whole, so the clock must stand at this time even
// after frames have been stepped.
constexpr const char* kTime = "\n13:04:05.678";

// A message whose text conversion counts its calls.
struct Counted {
    // A pointer, so that copies of the message made on the way still count into the test's own
    // variable.
    int* calls;
    std::string ToString() const {
        ++*calls;
        return "counted";
    }
};

// The value is set to 3 to show that an enumeration is written as its number and not as its name.
enum class Colour { Red = 3 };

class LogTest : public Testing::SdkTest {};

TEST_F(LogTest, LinesAreWrittenByteForByteWithTheirSeverity) {
    // Verbose is the widest level, so none of the five calls below is filtered out.
    Log::SetLogRate(LogLevel::Verbose);
    Log::Info(Tag::DATA, "session started");
    Log::Verbose("LCYCLE", 42);
    Log::Warning(std::string("ADS"), 1.5);
    Log::Error(Tag::EXECUTION, true);
    Log::Any("NOTI", Colour::Red);

    const std::vector<Engine::LogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 5u);
    // The calls mix tag constants with plain and std strings, and the messages cover a string, an
    // integer, a fraction, a bool and an enumeration. The bool comes out as "True" with a capital
    // letter.
    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Info, std::string("TAMBER/DATA: session started") + kTime},
        {LogType::Info, std::string("TAMBER/LCYCLE: 42") + kTime},  // verbose lines carry info severity
        {LogType::Warning, std::string("TAMBER/ADS: 1.5") + kTime},
        {LogType::Error, std::string("TAMBER/EXEC: True") + kTime},
        {LogType::Info, std::string("TAMBER/NOTI: 3") + kTime},
    };
    // The earlier size check ends the test on a mismatch, so indexing entries up to five here
    // stays in range.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].type, expected[i].first) << i;
        EXPECT_EQ(entries[i].text, expected[i].second) << i;
    }
}

TEST_F(LogTest, AbsentTagsAndMessagesAreEmptyTexts) {
    const char* noText = nullptr;
    const int* noNumber = nullptr;
    const int five = 5;
    Log::Info(Tag::DATA, nullptr);
    Log::Info(Tag::DATA, noText);
    Log::Info(Tag::DATA, noNumber);
    Log::Info(Tag::DATA, std::optional<int>());
    // A non-null pointer is followed and its value written, giving "5", while the null pointer to
    // the same type gives an empty text.
    Log::Info(Tag::DATA, &five);
    // An absent tag leaves the slash and the colon in place, so the line begins "TAMBER/: ".
    Log::Info(noText, "x");
    Log::Info(Tag::DATA, "two\nlines");
    EXPECT_EQ(log.Texts(LogType::Info),
              (std::vector<std::string>{
                  std::string("TAMBER/DATA: ") + kTime, std::string("TAMBER/DATA: ") + kTime,
                  std::string("TAMBER/DATA: ") + kTime, std::string("TAMBER/DATA: ") + kTime,
                  std::string("TAMBER/DATA: 5") + kTime, std::string("TAMBER/: x") + kTime,
                  std::string("TAMBER/DATA: two\nlines") + kTime}));
}

TEST_F(LogTest, EachLevelAdmitsItsOwnLinesAndTheMoreSevereOnes) {
    // The values serve as indexes into needs and as cases of the switch, so the order here and in
    // needs must agree. OpCount has to stay last, as it gives the number of operations.
    enum Op { Any, AnySilent, Verbose, VerboseSilent, Info, InfoSilent, Warning, WarningSilent, Error, ErrorSilent,
              Exception, OpCount };
    // The lowest level at which each operation writes.
    const LogLevel needs[OpCount] = {LogLevel::Suppress, LogLevel::Suppress, LogLevel::Verbose, LogLevel::Verbose,
                                     LogLevel::Info,     LogLevel::Info,     LogLevel::Warning, LogLevel::Warning,
                                     LogLevel::Error,    LogLevel::Error,    LogLevel::Error};
    const auto run = [](int op) {
        switch (op) {
            case Any: return Log::Any("T", "m");
            case AnySilent: return Log::AnySilent("T", "m");
            case Verbose: return Log::Verbose("T", "m");
            case VerboseSilent: return Log::VerboseSilent("T", "m");
            case Info: return Log::Info("T", "m");
            case InfoSilent: return Log::InfoSilent("T", "m");
            case Warning: return Log::Warning("T", "m");
            case WarningSilent: return Log::WarningSilent("T", "m");
            case Error: return Log::Error("T", "m");
            case ErrorSilent: return Log::ErrorSilent("T", "m");
            default: return Log::Exception("T", Engine::InvalidOperationException("boom"));
        }
    };
    for (LogLevel level : {LogLevel::Suppress, LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Verbose}) {
        Log::SetLogRate(level);
        EXPECT_EQ(Log::Level(), level);
        for (int op = 0; op < OpCount; ++op) {
            // Cleared before each operation, so the check sees the output of that one call alone.
            log.Clear();
            run(op);
            // The comparison relies on the levels rising from Suppress to Verbose. At Warning, for
            // example, Error and Warning are written but Info is not.
            const bool written = level >= needs[op];
            EXPECT_EQ(!log.Entries().empty(), written) << "level " << static_cast<int>(level) << " op " << op;
        }
    }
}

TEST_F(LogTest, CompareLevelIsTheFilterTest) {
    Log::SetLogRate(LogLevel::Info);
    EXPECT_FALSE(Log::CompareLevel(LogLevel::Verbose));
    EXPECT_TRUE(Log::CompareLevel(LogLevel::Info));
    Log::SetLogRate(LogLevel::Suppress);
    // A level admits itself, and Suppress is no exception, which fits Any still being written at
    // that level.
    EXPECT_TRUE(Log::CompareLevel(LogLevel::Suppress));
    EXPECT_FALSE(Log::CompareLevel(LogLevel::Error));
}

// The level test must come before the conversion to text, so that a filtered call costs no
// formatting and has none of its side effects.
TEST_F(LogTest, FilteredCallsNeverBuildTheirText) {
    int calls = 0;
    Log::SetLogRate(LogLevel::Suppress);
    Log::Info(Tag::DATA, Counted{&calls});
    Log::Verbose(Tag::DATA, Counted{&calls});
    Log::ErrorSilent(Tag::DATA, Counted{&calls});
    EXPECT_EQ(calls, 0);
    Log::Any(Tag::DATA, Counted{&calls});
    // Any passes the filter, and the conversion runs exactly once for the line it writes.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Texts(LogType::Info), std::vector<std::string>{std::string("TAMBER/DATA: counted") + kTime});
}

TEST_F(LogTest, ExceptionWritesItsLineThenTheExceptionItself) {
    Log::SetLogRate(LogLevel::Error);
    Log::Exception(Tag::EXECUTION, std::make_exception_ptr(Engine::InvalidOperationException("boom")));
    const auto entries = log.Entries();
    // The order matters to a reader of the log: the tagged line announces the exception, and the
    // untagged entry with its details follows directly.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, LogType::Error);
    EXPECT_EQ(entries[0].text, std::string("TAMBER/EXEC: Exception occurred:") + kTime);
    EXPECT_EQ(entries[1].type, LogType::Exception);
    EXPECT_NE(entries[1].text.find("boom"), std::string::npos);
}

TEST_F(LogTest, StartingLevelFollowsTheBuildAndTheAdminMode) {
    struct Case {
        bool developmentBuild;
        bool editor;  // the admin mode is on inside the editor
        const char* productName;
        LogLevel expected;
    };
    // A development build or the editor lifts the level from Suppress to Info, and a product name
    // with "Tamber" in it lifts that to Verbose. The last row shows that the name alone does
    // nothing in a release player.
    const Case cases[] = {
        {false, false, "Lexaline", LogLevel::Suppress},
        {true, false, "Lexaline", LogLevel::Info},
        {true, false, "Tamber Sample", LogLevel::Verbose},
        {false, true, "Lexaline", LogLevel::Info},
        {false, true, "Tamber", LogLevel::Verbose},
        {false, false, "Tamber", LogLevel::Suppress},
    };
    for (const Case& c : cases) {
        Kovrin::Tamber::Core::Initializer::IsDebug = c.developmentBuild;
        Engine::BuildInfo::Current().isEditor = c.editor;
        Engine::BuildInfo::Current().productName = c.productName;
        // The rule is asked for directly, because the shared logger is created once and could not
        // show a new starting level for each case.
        EXPECT_EQ(LogPlaceholder::StartingLevel(), c.expected)
            << (c.developmentBuild ? "development build, " : "release build, ") << (c.editor ? "editor, " : "player, ")
            << "product \"" << c.productName << '"';
    }
}

TEST_F(LogTest, TheLoggerComesFromThePlatformLocatorOnce) {
    // Two calls must give the same object, as the level set through one has to hold for the other.
    EXPECT_EQ(&Log::Instance(), &Log::Instance());
    EXPECT_NE(dynamic_cast<LogPlaceholder*>(&Log::Instance()), nullptr);
}

TEST_F(LogTest, CriticalErrorRepeatsInRealTimeAtAnyLevelAndStops) {
    Log::SetLogRate(LogLevel::Suppress);
    // Stopping game time proves that the repetition runs on real time; a timer on scaled time
    // would never come due here.
    Engine::Time::SetTimeScale(0);
    Log::CriticalError(Tag::DATA, "disk full");
    const std::string line = std::string("TAMBER/DATA: disk full") + kTime;
    ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);  // the first line at once
    EXPECT_EQ(log.Texts(LogType::Error)[0], line);
    // Half of the interval writes nothing; each further 0.1 s of real time writes one line, although game time
    // stands still.
    driver.Step(1, 0.05);
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    // The two steps add up to 0.101 s, just past the interval of 0.1 s, so the second line is due.
    driver.Step(1, 0.051);
    EXPECT_EQ(log.Texts(LogType::Error).size(), 2u);
    for (std::size_t lines = 3; lines <= 20; ++lines) {
        // Slightly more than one interval per step, so rounding cannot leave a step short of the
        // next line. A mismatch ends the test at the first wrong count.
        driver.Step(1, 0.101);
        ASSERT_EQ(log.Texts(LogType::Error).size(), lines);
    }
    // Bounded: a minute of repetition in all.
    driver.Step(1000, 0.101);
    EXPECT_EQ(log.Texts(LogType::Error).size(), static_cast<std::size_t>(BaseLog::CriticalErrorRepeatLimit));
    // The time scale is global, so it is set back to normal for whatever runs afterwards.
    Engine::Time::SetTimeScale(1);
}

}  // namespace
