// error_line_test.cpp -- control bytes in error messages, escaped as ls -b shows them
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
        {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, EscapeControlBytes(c.text)) << c.shown;
}
