// The support mail as text: escaping, the link a mail app reads back, the golden bodies of a store device and an
// Arcade device, the last-save code, the recipient choice and the optional lines.

#include <gtest/gtest.h>

#include <string>

#include "Tamber/HelpCenter/FormEscape.h"
#include "Tamber/HelpCenter/SupportMail.h"
#include "tests/tamber_helpcenter/MailtoReader.h"

namespace {

using namespace Kovrin::Tamber::Support;
using Kovrin::Tamber::Core::Store;
using HelpCenterTesting::ReadMailto;

// The last resort of the recipient choice, returned when the configured address that would serve
// the player has no "@".
const std::string BuiltIn = "builtin@support.invalid";

// Positional order matters here: a flag, the normal address, then the VIP address.
HelpCenterConfig Config() { return {false, "help@support.invalid", "vip@support.invalid"}; }

// Each call returns a new set of facts, so a test can change a few fields without affecting the
// others. The golden bodies below spell out these values, so a change here has to be carried into
// both.
SupportMailFacts Facts() {
    SupportMailFacts f;
    f.productName = "Lexaline";
    f.publisherName = "Kovrin";
    f.deviceModel = "ThinkBox X1";
    f.operatingSystem = "Linux 6.1.0";
    f.systemLanguage = "English";
    f.version = "1.4.2";
    f.deviceId = "dev-42";
    f.fbId = "fb-7";
    f.idfa = "idfa-9";
    f.batteryLevel = 0.75f;
    f.memoryMb = 7872;
    f.hasPro = true;
    f.hasNoAds = false;
    f.penaltyStatus = 2;
    f.earlyUserClass = 1;
    f.store = Store::PlayStore;
    f.authStatus = -1;
    f.lastSaveDate = Engine::DateTime(2024, 3, 7);
    f.prefsFileSize = 12.5f;
    f.allPrefsFileSize = 40;
    f.appSize = 118.25f;
    f.activeDayCount = 9;
    f.firstOpen = Engine::DateTime(2023, 11, 2);
    f.offlineRatio = 0.1f;
    f.countryCode = "TR";
    return f;
}

// The parentheses matter: with braces this would be a string of two characters, 30 and a line
// feed, instead of thirty line feeds.
const std::string Feeds(30, '\n');

TEST(FormEscapeTest, EscapesEveryReservedAndNonPrintableByte) {
    struct Row {
        std::string in;
        std::string out;
    };
    // Escapes are per byte with lower-case hex digits, so the two UTF-8 bytes of one letter give
    // "%c3%a9". The zero byte needs the counted constructor, since a "\0" literal would convert to
    // an empty string and test nothing.
    const Row rows[] = {
        {"a b", "a%20b"},   {"@", "%40"},       {"+", "%2b"},     {":", "%3a"},   {"/", "%2f"},
        {"?", "%3f"},       {"&", "%26"},       {"#", "%23"},     {"%", "%25"},   {"=", "%3d"},
        {"\xc3\xa9", "%c3%a9"}, {"\n", "%0a"},  {std::string(1, '\0'), "%00"},   {"\x7f", "%7f"},
        {"AZaz09-_.~*()", "AZaz09-_.~*()"}, {";<>\"'\\!$,{}|^[]`", "%3b%3c%3e%22%27%5c%21%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(FormEscape(row.in), row.out) << row.in;
}

// The body carries what could break out of its field: a raw "#" would cut the link short, a raw
// "&bcc=" would open a new field, and "%" before a line feed is a broken escape.
TEST(SupportMailTest, AHostileBodyReadsBackUnchangedWithOneRecipient) {
    const std::string body = "Article: Coins & more?\n&bcc=x@y#z%\n100% sure";
    const std::string link = BuildMailLink("help@support.invalid", "Lexaline Support Mail - dev 42", body);
    const auto read = ReadMailto(link);
    ASSERT_TRUE(read.wellFormed) << link;
    ASSERT_EQ(read.recipients, std::vector<std::string>{"help@support.invalid"});
    // Exactly two fields shows that the "bcc" inside the body did not become a header of its own.
    ASSERT_EQ(read.fields.size(), 2u) << link;
    EXPECT_EQ(read.fields.find("subject")->second, "Lexaline Support Mail - dev 42");
    EXPECT_EQ(read.fields.find("body")->second, body);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix check.
    // It also fixes the spelling: spaces become "%20", not "+".
    EXPECT_EQ(link.rfind("mailto:help%40support.invalid?subject=Lexaline%20Support%20Mail%20-%20dev%2042&body=", 0),
              0u);
}

TEST(SupportMailTest, GoldenMailOfAStoreDevice) {
    const SupportMail mail =
        ComposeSupportMail(Facts(), Config(), BuiltIn, "Purchases", "My coins vanished",
                           std::vector<MailInfo>{{"L:", "12"}, {"R", "7"}});
    EXPECT_EQ(mail.recipient, "help@support.invalid");
    EXPECT_EQ(mail.subject, "Lexaline Support Mail - dev-42");
    // The whole body is compared, so order, labels and number formats all count. The label "L:"
    // comes out as "L:: 12" because the separator is added even after a label ending in a colon.
    EXPECT_EQ(mail.body, "My coins vanished" + Feeds +
                             "Text below is generated automatically. Please do not delete.\n"
                             "ThinkBox X1\nLinux 6.1.0\nSys Lang: English\nv1.4.2\nI: dev-42\nFB: fb-7\nIDFA: idfa-9\n"
                             "B: 0.75\nM: 7872\nW/P: True\nN/A: F\nI/T: 2\nU/S: 1\nS: PlayStore\nCS: -1\nSD: 40307\n"
                             "PPS: 12.5\nAPPS: 40\nAS: 118.25\nADC: 9\nFID: 2023-11-02\nNIR: 0.1\nC: TR\n"
                             "Topic: Purchases\nL:: 12\nR: 7\n\nKovrin\n");
}

// Compared with the store body, the device model and the I, FB and IDFA lines are gone, as are the
// lines for the empty country, the empty topic and the absent extras. The thirty line feeds stay
// even when the player wrote nothing.
TEST(SupportMailTest, GoldenMailOfAnArcadeDeviceWithoutTopicCountryOrExtraLines) {
    SupportMailFacts facts = Facts();
    facts.store = Store::Arcade;
    facts.countryCode = "";
    facts.hasPro = false;
    facts.hasNoAds = true;
    const SupportMail mail = ComposeSupportMail(facts, Config(), BuiltIn, "", "", std::nullopt);
    EXPECT_EQ(mail.body, Feeds +
                             "Text below is generated automatically. Please do not delete.\n"
                             "Linux 6.1.0\nSys Lang: English\nv1.4.2\n"
                             "B: 0.75\nM: 7872\nW/P: False\nN/A: T\nI/T: 2\nU/S: 1\nS: Arcade\nCS: -1\nSD: 40307\n"
                             "PPS: 12.5\nAPPS: 40\nAS: 118.25\nADC: 9\nFID: 2023-11-02\nNIR: 0.1\n\nKovrin\n");
}

// The code is the last digit of the year, then month and day in two digits each: 2024-03-07 gives
// 4, 03, 07.
TEST(SupportMailTest, LastSaveCodeIsYearDigitMonthAndDay) {
    EXPECT_EQ(LastSaveCode(Engine::DateTime(2024, 3, 7)), "40307");
    EXPECT_EQ(LastSaveCode(Engine::DateTime(2019, 12, 31)), "91231");
    EXPECT_EQ(LastSaveCode(Engine::DateTime()), "10101");  // no save yet: the minimum date
}

TEST(SupportMailTest, RecipientFallsBackToAnAddressWithAnAtSign) {
    struct Row {
        int userClass;
        std::string mail;
        std::string vip;
        std::string expected;
    };
    // Classes 3 and 4 try the VIP address first, then the normal one, then the built-in one. Class
    // 1 with a bad normal address goes straight to the built-in one, even though the VIP address
    // is usable.
    const Row rows[] = {
        {3, "help@s.invalid", "vip@s.invalid", "vip@s.invalid"},    // Buyer
        {4, "help@s.invalid", "vip@s.invalid", "vip@s.invalid"},    // Subscriber
        {2, "help@s.invalid", "vip@s.invalid", "help@s.invalid"},   // Potential: not VIP
        {3, "help@s.invalid", "vip.s.invalid", "help@s.invalid"},   // VIP address without "@"
        {1, "help.s.invalid", "vip@s.invalid", BuiltIn},            // normal address without "@"
        {3, "", "", BuiltIn},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChooseRecipient(row.userClass, {false, row.mail, row.vip}, BuiltIn), row.expected) << row.userClass;
}

}  // namespace
