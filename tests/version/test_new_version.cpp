/*
 * Checks how NewVersion compares local version 1.2.3 with a server reply and what it shows, and
 * how readVersionReply reads the first line and refuses replies past kVersionReplyMaxSize. Each
 * ReplyCase pairs a reply with its expected offer and message, checked against a fresh
 * RecordingPlatform.
 */
#include "NewVersion.h"
#include "RecordingPlatform.h"
#include "VersionReply.h"

#include <gtest/gtest.h>

#include <optional>

namespace dvx {
namespace {

const std::string kTooLongMessage =
    "Controllo della nuova versione non eseguito: la risposta del server supera i 256 byte.";

struct ReplyCase {
    const char* name;
    std::string reply;
    std::optional<NewVersionOffer> offer;
    // Empty means the test expects no message at all; any other text means exactly one message,
    // with this icon.
    std::string message; // "" for none
    Icon icon = Icon::None;
};

// Lets gtest print a case by its name alone, instead of a reply that may be megabytes long.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class NewVersionReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(NewVersionReply, DecidesAndShows) {
    const auto& c = GetParam();
    test::RecordingPlatform platform;
    EXPECT_EQ(NewVersion("1.2.3", c.reply, platform), c.offer);
    if (c.message.empty()) {
        EXPECT_TRUE(platform.messages.empty());
    } else {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.lastMessage().text, c.message);
        EXPECT_EQ(platform.lastMessage().icon, c.icon);
    }
}

// A reply at the limit still counts; one byte more, or a page of megabytes,
// is refused with a message of its own, never an overflow.
const std::string kAtLimit = "1.10.0\r\n" + std::string(kVersionReplyMaxSize - 8, 'x');

// kAtLimit is the 8 bytes of "1.10.0\r\n" plus kVersionReplyMaxSize - 8 filler bytes, exactly the
// limit, so it is still offered. SecondPartDecides shows that 10 ranks above 2.
INSTANTIATE_TEST_SUITE_P(
    Replies, NewVersionReply,
    ::testing::Values(
        ReplyCase{"Same", "1.2.3\r\n", std::nullopt, ""},
        ReplyCase{"SecondPartDecides", "1.10.0\r\nnote\r\n", NewVersionOffer{"1.2.3", "1.10.0"},
                  ""},
        ReplyCase{"LocalNewer", "1.1.9", std::nullopt, ""},
        ReplyCase{"ShorterButDecided", "1.3\n", NewVersionOffer{"1.2.3", "1.3"}, ""},
        ReplyCase{"MissingPart", "1.2\r\n", std::nullopt,
                  "Error 9 (Subscript out of range) in procedure NewVersion of Modulo corpo"},
        ReplyCase{"ExtraPartIgnored", "1.2.3.7", std::nullopt, ""},
        ReplyCase{"EmptyReply", "", std::nullopt, ""},
        ReplyCase{"AtTheLimit", kAtLimit, NewVersionOffer{"1.2.3", "1.10.0"}, ""},
        ReplyCase{"OneBytePastTheLimit", kAtLimit + "x", std::nullopt, kTooLongMessage,
                  Icon::Exclamation},
        ReplyCase{"TenMegabytes", "9.9.9\r\n" + std::string(10 << 20, '9'), std::nullopt,
                  kTooLongMessage, Icon::Exclamation}),
    [](const auto& param) { return std::string(param.param.name); });

// The version ends at CR, at LF or at the end of the text. At exactly the limit tooLong stays
// false; one byte past it, the reply is refused and the version is empty.
TEST(VersionReply, FirstLineWithoutItsEnd) {
    EXPECT_EQ(readVersionReply("2.0.1\r\nnote").version, "2.0.1");
    EXPECT_EQ(readVersionReply("2.0.1\rnote").version, "2.0.1");
    EXPECT_EQ(readVersionReply("2.0.1").version, "2.0.1");
    EXPECT_FALSE(readVersionReply(std::string(kVersionReplyMaxSize, '1')).tooLong);
    const auto refused = readVersionReply(std::string(kVersionReplyMaxSize + 1, '1'));
    EXPECT_TRUE(refused.tooLong);
    EXPECT_TRUE(refused.version.empty());
}

} // namespace
} // namespace dvx
