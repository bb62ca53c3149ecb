// error_line.cpp -- control bytes in a message shown as escapes
#include "replay/error_line.h"

#include <cstdio>   // snprintf: the octal escapes

// The bytes with a letter of their own, then the letter.
constexpr char LetterEscapes[][2] = {
    {'\a', 'a'}, {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\v', 'v'}, {'\f', 'f'}, {'\r', 'r'}, {'\\', '\\'},
};

static bool AppendLetterEscape(char c, std::string& out)
{
    for (const auto& row : LetterEscapes) {
        if (row[0] == c) {
            out += '\\';
            out += row[1];
            return true;
        }
    }
    return false;
}

std::string EscapeControlBytes(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (AppendLetterEscape(c, out))
            continue;
        if (byte >= 32 && byte != 127) {
            out += c;
            continue;
        }
        char octal[5];
        snprintf(octal, sizeof octal, "\\%03o", byte);
        out += octal;
    }
    return out;
}
