// The strict reader: what it refuses that the library's parser lets through or crashes on, with
// the place named, and that it reads ordinary documents as the library does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/serialization/StrictJson.h"

namespace {

using engine::JsonFormat;
using engine::ParseStrictJson;
using engine::StrictJsonError;
using Kind = engine::StrictJsonError::Kind;
using nlohmann::json;

// Feeds ParseStrictJson text and MessagePack and checks both sides of its contract: refused input
// throws a StrictJsonError with a kind, a path and a reason, and accepted input equals the value
// the library holds for it. A Refused row pairs one text with the exact error expected, and its
// label is printed when a check fails. Paths join keys with dots and put array positions in
// brackets, as in levels[1].id; an empty path means the document as a whole.
struct Refused {
    const char* what;
    std::string text;
    Kind kind;
    const char* path;
    const char* reason;
};

TEST(StrictJson, RefusesWhatTheLibraryLetsThroughAndNamesThePlace) {
    // The 200 open brackets are also an unfinished document, yet the expected kind is TooDeep:
    // depth has to be judged while reading, before the missing ends are noticed. The numbers 1e400
    // and −1e309 lie past the largest double, about 1.8e308.
    const Refused cases[] = {
        {"a repeated key", R"({"a": 1, "b": 2, "a": 3})", Kind::DuplicateKey, "a",
         "the key 'a' appears more than once"},
        {"a repeated key deep down", R"({"levels": [{}, {"id": "x", "rooms": [], "id": "y"}]})", Kind::DuplicateKey,
         "levels[1].id", "the key 'id' appears more than once"},
        {"a number beyond double range", R"({"levels": [{"seconds": 1e400}]})", Kind::OutOfRange, "levels[0].seconds",
         "is a number beyond the range of a double"},
        {"a negative one in an array", R"([1, 2, -1e309])", Kind::OutOfRange, "[2]",
         "is a number beyond the range of a double"},
        {"the document itself", "1e999", Kind::OutOfRange, "", "is a number beyond the range of a double"},
        {"nesting without end", std::string(200, '['), Kind::TooDeep,
         "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
         "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]",
         "nests deeper than 64 levels"},
    };
    for (const Refused& c : cases) {
        try {
            ParseStrictJson(c.text);
            // Records the failure and lets the loop go on to the remaining rows. An exception of
            // another type is not caught here and fails the test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const StrictJsonError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
            EXPECT_EQ(e.path(), c.path) << c.what;
            EXPECT_EQ(e.reason(), c.reason) << c.what;
        }
    }
}

TEST(StrictJson, SyntaxErrorsKeepTheLibrarysPlaceWithoutItsPrefix) {
    try {
        ParseStrictJson(R"({"a": [1, 2,]})");
        FAIL() << "accepted";
    } catch (const StrictJsonError& e) {
        EXPECT_EQ(e.kind(), Kind::Syntax);
        // The path stays empty because the reason already gives line and column.
        EXPECT_EQ(e.path(), "");
        // Column 13 is the closing bracket after the trailing comma, counted from 1. Only the
        // start is compared, leaving the rest of the library's wording free.
        EXPECT_TRUE(e.reason().starts_with("parse error at line 1, column 13")) << e.reason();
    }
    EXPECT_THROW(ParseStrictJson(""), StrictJsonError);
    // A complete document followed by a second one is refused, not cut off after the first.
    EXPECT_THROW(ParseStrictJson("{} {}"), StrictJsonError);
}

TEST(StrictJson, ReadsOrdinaryDocumentsAsTheLibraryDoes) {
    const char* documents[] = {
        R"({"levels": [{"id": "a", "seconds": 0, "rooms": ["x", null], "camera": {"pos": [1, 2.5, -3]}}]})",
        R"([true, false, null, "text", -7, 18446744073709551615, 1.5e300, {}, []])",
        R"("just text")",
        // The same key in two objects is no repetition.
        R"([{"a": 1}, {"a": 2}])",
    };
    // Two samples sit near the limits and still have to pass: 18446744073709551615 is 2^64 − 1,
    // the largest unsigned 64-bit integer, and 1.5e300 is inside the range of a double.
    for (const char* text : documents) EXPECT_EQ(ParseStrictJson(text), json::parse(text)) << text;
}

TEST(StrictJson, MessagePackIsCheckedTheSameWay) {
    const json ordinary = {{"Orvo.Level", 7}, {"Orvo.Names", {"GameWonState"}}, {"Orvo.Score", 2.5}};
    // A round trip: the library writes the bytes and the strict reader has to give back an equal
    // value.
    EXPECT_EQ(ParseStrictJson(json::to_msgpack(ordinary), JsonFormat::MessagePack), ordinary);

    // A map of two entries, both with the key "k".
    const std::vector<uint8_t> repeated = {0x82, 0xa1, 'k', 0x01, 0xa1, 'k', 0x02};
    EXPECT_THROW(ParseStrictJson(repeated, JsonFormat::MessagePack), StrictJsonError);

    // JSON text has no way to write NaN or infinity, but a MessagePack float can hold them. They
    // share the kind OutOfRange with oversized text numbers and differ in the reason.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const std::vector<uint8_t> bytes = json::to_msgpack(json{{"Orvo.Coins", bad}});
        try {
            ParseStrictJson(bytes, JsonFormat::MessagePack);
            ADD_FAILURE() << bad << " accepted";
        } catch (const StrictJsonError& e) {
            EXPECT_EQ(e.kind(), Kind::OutOfRange);
            EXPECT_EQ(e.path(), "Orvo.Coins");
            EXPECT_EQ(e.reason(), "is not a finite number");
        }
    }

    // Text JSON could not hold: a value, and a key, with a byte that starts no UTF-8 character.
    const std::vector<uint8_t> badValue = {0x81, 0xa1, 'k', 0xa2, 'o', 0xff};
    const std::vector<uint8_t> badKey = {0x81, 0xa2, 'k', 0xc0, 0x01};
    for (const auto& bytes : {badValue, badKey}) {
        try {
            ParseStrictJson(bytes, JsonFormat::MessagePack);
            ADD_FAILURE() << "accepted";
        } catch (const StrictJsonError& e) {
            EXPECT_EQ(e.kind(), Kind::BadText);
        }
    }

    // Arrays in arrays far deeper than the limit: the library's reader would recurse once a level.
    std::vector<uint8_t> deep(100000, 0x91);
    deep.push_back(0xc0);
    // The nesting here is 100000 against a limit of 64. The refusal has to arrive as an exception
    // before any such recursion, since a stack overflow would end the whole test program.
    EXPECT_THROW(ParseStrictJson(deep, JsonFormat::MessagePack), StrictJsonError);
    EXPECT_THROW(ParseStrictJson(std::vector<uint8_t>{0x82, 0xa1}, JsonFormat::MessagePack), StrictJsonError);
}

TEST(StrictJson, TellsUtf8FromOtherBytes) {
    for (const char* good : {"", "plain", "caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8f\xa0", "\xf4\x8f\xbf\xbf"})
        EXPECT_TRUE(engine::IsValidUtf8(good)) << good;
    // The last sample has good text on both sides of its bad byte, so a check of the first
    // characters alone would not do. Samples are C strings and end at their first zero byte, so
    // none can contain one.
    for (const char* bad : {"\x80", "\xc3", "\xc0\x80", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                            "\xf8\x88\x80\x80\x80", "ok\xffok"})
        EXPECT_FALSE(engine::IsValidUtf8(bad)) << bad;
}

}  // namespace
