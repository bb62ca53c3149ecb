// error_line_test.cpp -- control bytes and invalid UTF-8 in error messages, escaped as ls -b shows
// them, and long arguments cut
#include <gtest/gtest.h>

#include <string>

#include "replay/error_line.h"

TEST(ErrorLine, ControlBytesAndTheBackslashAreEscapedAndEverythingElseStays)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"--snapshot '2:dir': cannot write 'dir'", "--snapshot '2:dir': cannot write 'dir'"},
        {"new\nline/x.png", "new\\nline/x.png"},
        {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
        {"\033[31mred", "\\033[31mred"},
        {std::string("nul\0byte", 8), "nul\\000byte"},
        {"\x01\x1f\x7f", "\\001\\037\\177"},
        {"back\\slash", "back\\\\slash"},
        {"blank and ~ stay", "blank and ~ stay"},
        {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \\377"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, EscapeControlBytes(c.text)) << c.shown;
}

TEST(ErrorLine, ValidUtf8StaysAndEveryOtherByteAboveAsciiIsEscaped)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"\xc3\xa9", "\xc3\xa9"},                              // U+00E9
        {"\xe2\x82\xac and \xf0\x9f\x98\x80", "\xe2\x82\xac and \xf0\x9f\x98\x80"},  // U+20AC, U+1F600
        {"\xc2\xa0\xdf\xbf\xef\xbf\xbd\xf4\x8f\xbf\xbf", "\xc2\xa0\xdf\xbf\xef\xbf\xbd\xf4\x8f\xbf\xbf"},  // edges
        {"\xc3", "\\303"},                                     // a lead byte alone
        {"\xc3(1,0)", "\\303(1,0)"},                           // a lead byte before ASCII
        {"\xa9", "\\251"},                                     // a continuation byte alone
        {"\xe2\x82", "\\342\\202"},                            // a sequence cut short
        {"\xc0\xaf", "\\300\\257"},                            // an overlong '/'
        {"\xe0\x80\xaf", "\\340\\200\\257"},                   // an overlong '/' in three bytes
        {"\xed\xa0\x80", "\\355\\240\\200"},                   // a surrogate
        {"\xf4\x90\x80\x80", "\\364\\220\\200\\200"},          // above U+10FFFF
        {"\xf8\x88\x80\x80\x80", "\\370\\210\\200\\200\\200"},  // a five-byte form
        {"\xc2\x9b" "2J", "\\302\\2332J"},                      // U+009B, a terminal's CSI
        {"\xc2\x85", "\\302\\205"},                            // U+0085, the next line
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, EscapeControlBytes(c.text)) << c.shown;
}

TEST(ErrorLine, AnEchoedTextKeepsItsFirst80CharactersWhole)
{
    const std::string e = "\xc3\xa9";
    std::string es;
    for (int i = 0; i < 80; i++)
        es += e;
    const struct {
        std::string text;
        std::string echoed;
    } cases[] = {
        {"", ""},
        {std::string(80, '7'), std::string(80, '7')},
        {std::string(81, '7'), std::string(80, '7') + "..."},
        {std::string(130000, '7'), std::string(80, '7') + "..."},
        {es, es},
        {es + "x", es + "..."},
        {std::string(79, 'x') + e + e, std::string(79, 'x') + e + "..."},
        {std::string(80, '\xc3') + "x", std::string(80, '\xc3') + "..."},    // a stray byte counts once
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.echoed, EchoedText(c.text)) << c.text.size() << " bytes";
}

TEST(ErrorLine, ACharacterIsNamedWhole)
{
    EXPECT_EQ("\xc3\xa9", CharacterAt("x\xc3\xa9y", 1));
    EXPECT_EQ("\xc3", CharacterAt("x\xc3y", 1));
    EXPECT_EQ("\xf0\x9f\x98\x80", CharacterAt("\xf0\x9f\x98\x80", 0));
    EXPECT_EQ("y", CharacterAt("xy", 1));
}
