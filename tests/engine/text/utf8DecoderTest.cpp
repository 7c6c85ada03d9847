/*
 * Checks decodeUtf8 on sequences of one to four bytes, on stray and cut ones, and on an output
 * buffer that is too small. Each check goes through decode(), which also verifies the closing
 * zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/utf8Decoder.h"

namespace {

std::vector<u32> decode(const std::string& text, u32 capacity = 512) {
    // The filler is not zero, so a terminator that was not written shows up as 0xDEAD at
    // out[count].
    std::vector<u32> out(capacity, 0xDEAD);
    u32 count = decodeUtf8(text.c_str(), out.data(), capacity);
    EXPECT_EQ(out[count], 0u);
    out.resize(count);
    return out;
}

struct Utf8Case {
    const char* name;
    std::string text;
    std::vector<u32> codePoints;
};

void PrintTo(const Utf8Case& value, std::ostream* out) { *out << value.name; }

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, Decodes) { EXPECT_EQ(decode(GetParam().text), GetParam().codePoints); }

// In the stray case 0x80 supplies upper bits of 0 and 0x41 its low six bits, 1, which gives 0x01.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8,
    testing::Values(Utf8Case{"ascii", "Ab 1", {'A', 'b', ' ', '1'}},
                    Utf8Case{"twoBytes", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
                    Utf8Case{"threeBytes", "\xE2\x82\xAC\xC5\x93", {0x20AC, 0x153}},
                    Utf8Case{"fourBytes", "\xF0\x9F\x98\x80!", {0x1F600, '!'}},
                    // Nothing is validated: a stray continuation byte leads a two-byte sequence.
                    Utf8Case{"strayContinuation", "\x80\x41z", {0x01, 'z'}},
                    // A sequence that the text's end cuts short is dropped, and the NUL ends it all.
                    Utf8Case{"cutAtTheEnd", "ab\xE2\x82", {'a', 'b'}},
                    Utf8Case{"cutLead", "a\xF0", {'a'}},
                    Utf8Case{"empty", "", {}}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(Utf8Capacity, StopsOneShortOfTheCapacityForTheZero) {
    // Capacity 4 holds three code points and the zero; capacity 1 has room for the zero alone.
    EXPECT_EQ(decode("abcdef", 4), (std::vector<u32>{'a', 'b', 'c'}));
    EXPECT_EQ(decode("abc", 1), std::vector<u32>{});
}

} // namespace
