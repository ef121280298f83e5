/*
 * Feeds broken, extreme and cut-off texts to the reader and wants a value or a FormatException
 * from each. Raw inputs, truncations and the stored corpus all go through Check, which runs the
 * fuzz target's own checks and gives an empty string when they hold. The other tests pin down
 * exact results: the depth at which reading and writing stop, what unreadable numbers become, and
 * how bad characters are replaced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "fuzz/JsonFuzzCheck.h"
#include "tests/support/CorpusReplay.h"
#include "tests/tamber_json/TestRecords.h"

namespace JsonTest {
namespace {

// The text in a heap block of exactly its size, as the fuzzer hands it over: a read past its end is caught by the
// address sanitizer.
std::string Check(std::string_view text) {
    // For an empty text the vector allocates nothing and data() may be null, so the check must
    // accept a null pointer with size 0.
    const std::vector<std::uint8_t> exact(text.begin(), text.end());
    return JsonFuzz::CheckJsonInput(exact.data(), exact.size());
}

// Every input gives a value or a FormatException, and the properties of the fuzz target hold.
TEST(TamberJsonMalformed, InputsGiveACleanResult) {
    // Texts with a zero byte inside give their length, as a plain literal would end at that byte:
    // "[1,\0 2]" is 7 bytes.
    const std::string inputs[] = {
        "",
        std::string("\0", 1),
        std::string("[1,\0 2]", 7),
        std::string("{\"a\0b\":\"c\0d\"}", 13),
        std::string(100000, '['),
        std::string(100000, '{'),
        std::string(50000, '"'),
        std::string(50000, '\\'),
        std::string(50000, ':'),
        std::string(50000, ','),
        "[" + std::string(5000, ':') + "]",
        "{" + std::string(5000, ':') + "}",
        std::string(5000, '-') + "1",
        "1" + std::string(400, '0'),
        "1e" + std::string(400, '9'),
        "0." + std::string(400, '0') + "1",
        "-1e-99999",
        "\"\xff\xfe\xc3\x28\xe2\x82\"",
        "\"\xed\xa0\x80\"",
        R"("\ud800\ud800\udc00\udfff")",
        R"({"a":1,"a":{"a":[1,{"a":2}]},"a":3})",
        R"({"__type":{"n":"JsonFuzz.Item"},"o":{"__type":{"n":"Kovrin.Nothing"}}})",
        R"({"o":{"__type":{"n":""}},"m":{"x":{"__type":5}}})",
        "[True,False,true,false,Null,null,NaN,Infinity,-Infinity,undefined]",
        R"({"c":1e308,"r":"1e999","a":[1.5e300,-1e300],"k":"#GGGGGG","q":[1e38,1e38,1e38]})",
        "\xef\xbb\xbf{\"a\":1}",
        "\t\r\n \xe3\x80\x80\xe2\x80\xa8",
        "[\"\\u",
        "{\"a\":\"\\u00",
        "[[[[[[[[[[]]]]]]]]]",
        "{true",
        "{\"a\":1,null",
    };
    for (const std::string& input : inputs) {
        // The message shows only the first 80 bytes, as some inputs are 100000 long.
        EXPECT_EQ(Check(input), "") << input.substr(0, 80);
    }
}

TEST(TamberJsonMalformed, EveryTruncationOfASample) {
    const std::string sample = TamberJson::Serialize(MakeGolden());
    // Runs from the empty prefix up to and including the whole sample.
    for (std::size_t n = 0; n <= sample.size(); ++n) {
        std::string_view prefix(sample.data(), n);
        ASSERT_EQ(Check(prefix), "") << n;
        // Reads the prefix into a typed record too. Either a value or a FormatException will do;
        // another exception escapes the catch and fails the test.
        try {
            GoldenRecord record = TamberJson::Deserialize<GoldenRecord>(prefix);
            (void)record;
        } catch (const Engine::FormatException&) {
        }
    }
}

TEST(TamberJsonMalformed, DeepRecordChainsStopAtTheDepthLimit) {
    // Nests one object for each level around a null: chain(2) is {"next":{"next":null}}.
    auto chain = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({"next":)";
        text += "null";
        text += std::string(static_cast<std::size_t>(depth), '}');
        return text;
    };
    // The innermost null adds no level, so MaxDepth objects still read and one more fails.
    std::shared_ptr<Node> node = TamberJson::Deserialize<std::shared_ptr<Node>>(chain(SafeParser::MaxDepth));
    int length = 0;
    for (const Node* n = node.get(); n; n = n->next.get()) ++length;
    EXPECT_EQ(length, SafeParser::MaxDepth);
    EXPECT_EQ(TamberJson::Serialize(node), chain(SafeParser::MaxDepth));
    EXPECT_THROW(TamberJson::Deserialize<std::shared_ptr<Node>>(chain(SafeParser::MaxDepth + 1)),
                 Engine::FormatException);
    // Long chains are taken apart one link at a time, not by a recursion as deep as the chain.
    while (node) node = std::move(node->next);
}

// A chain of n links nests n + 1 levels deep, since the innermost link still holds its vector.
struct Link {
    std::shared_ptr<Link> next;
    Engine::Vector2 at{1, 2};
    TAMBER_JSON_RECORD(Link, TAMBER_JSON_FIELD(next), TAMBER_JSON_FIELD(at))
};

TEST(TamberJsonMalformed, WhatTheWriterWritesAtTheDepthLimitReadsBack) {
    // Builds from the tail: each new link takes the old head as its next. The loop starts at 1
    // because the first link already exists.
    auto chain = [](int length) {
        auto head = std::make_shared<Link>();
        for (int i = 1; i < length; ++i) {
            auto link = std::make_shared<Link>();
            link->next = std::move(head);
            head = std::move(link);
        }
        return head;
    };
    // The vector of the last link is an array one level below its record.
    std::shared_ptr<Link> fits = chain(SafeParser::MaxDepth - 1);
    std::shared_ptr<Link> back = TamberJson::Deserialize<std::shared_ptr<Link>>(TamberJson::Serialize(fits));
    // Compared as text, since == on the pointers would compare addresses.
    EXPECT_EQ(TamberJson::Serialize(back), TamberJson::Serialize(fits));
    std::shared_ptr<Link> deep = chain(SafeParser::MaxDepth);
    // One link more puts the last vector at level MaxDepth + 1. The writer refuses it, so it gives
    // no text that the reader would reject for depth; its exception is not the reader's
    // FormatException.
    EXPECT_THROW(TamberJson::Serialize(deep), Engine::InvalidOperationException);
    for (std::shared_ptr<Link>* list : {&fits, &back, &deep}) {
        while (*list) *list = std::move((*list)->next);
    }
}

TEST(TamberJsonMalformed, HugeAndOddNumbersReadAsZeroNotAsInfinity) {
    // Without a point or exponent the 401 digits read as an integer, so the result is integer
    // zero; the exponent forms below give a floating zero.
    EXPECT_EQ(TamberJson::Deserialize("1" + std::string(400, '0')), JsonObject(std::int64_t{0}));
    EXPECT_EQ(TamberJson::Deserialize("1e400"), JsonObject(0.0));
    EXPECT_EQ(TamberJson::Deserialize("1e-400"), JsonObject(0.0));
    EXPECT_EQ(TamberJson::Deserialize<int>("1e400"), 0);
}

TEST(TamberJsonMalformed, InvalidUtf8AndLoneSurrogatesBecomeReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(TamberJson::Serialize(TamberJson::Deserialize("\"a\xff" "b\"")), R"("a\ufffdb")");
    // A low surrogate before a high one forms no pair, so each is replaced on its own.
    EXPECT_EQ(TamberJson::Serialize(TamberJson::Deserialize(R"("\udc00\ud800")")), R"("\ufffd\ufffd")");
    EXPECT_EQ(TamberJson::Serialize(TamberJson::Deserialize(std::string("\"a\0b\"", 5))), R"("a\u0000b")");
}

TEST(TamberJsonMalformed, CorpusReplays) {
    const auto dir = std::filesystem::path(TAMBER_JSON_TEST_DIR) / "../../fuzz/corpus/tamber_json";
    EXPECT_GT(TestSupport::ReplayCorpus(dir, [](std::string_view input) { return Check(input); }), 10);
}

}  // namespace
}  // namespace JsonTest
