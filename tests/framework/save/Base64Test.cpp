// Base64 as the backup keeps the save file's bytes.
#include <gtest/gtest.h>

#include "framework/save/Base64.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesTheStandardVectors) {
    struct Case {
        const char* plain;
        // The cases cover every remainder of the length by three: one byte left over ends in two
        // padding signs, two bytes in one, none in no padding.
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(orvo::Base64Encode(Bytes(c.plain)), c.encoded);
        EXPECT_EQ(orvo::Base64Decode(c.encoded), Bytes(c.plain));
    }
}

TEST(Base64, RoundTripsEveryByte) {
    // As 256 leaves remainder 1 by three, the three passes put each byte value at each position of
    // a three-byte group. The 769th byte adds a padded group.
    std::vector<uint8_t> all(256 * 3 + 1);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(orvo::Base64Decode(orvo::Base64Encode(all)), all);
}

TEST(Base64, RefusesTextThatIsNotBase64) {
    // Wrong length, too much padding, data after padding, a foreign character, padding first,
    // padding inside a group, and a trailing newline.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9", "Zm=v", "Zm9v\n"})
        EXPECT_THROW(orvo::Base64Decode(bad), std::invalid_argument) << bad;
}

}  // namespace
