// error_line.cpp -- control bytes in a message shown as escapes, long arguments cut
#include "replay/error_line.h"

#include <cstdio>   // snprintf: the octal escapes

// The bytes with a letter of their own, then the letter.
constexpr char LetterEscapes[][2] = {
    {'\a', 'a'}, {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\v', 'v'}, {'\f', 'f'}, {'\r', 'r'}, {'\\', '\\'},
};

// The lead bytes of UTF-8 by the length of their sequence, and the range its
// first continuation byte must lie in (which rules out overlong forms,
// surrogates and code points above U+10FFFF).
struct Utf8Lead {
    unsigned char From, To;         // lead bytes
    int           Length;           // bytes in the sequence
    unsigned char SecondFrom, SecondTo;
};

constexpr Utf8Lead Utf8Leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
};

static bool IsContinuation(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The length of the valid UTF-8 character of more than one byte at text[at]; 0 if none.
static size_t Utf8Length(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (byte(0) < 0x80)
        return 0;
    for (const Utf8Lead& lead : Utf8Leads) {
        if (byte(0) < lead.From || byte(0) > lead.To)
            continue;
        const size_t length = static_cast<size_t>(lead.Length);
        if (text.size() - at < length || byte(1) < lead.SecondFrom || byte(1) > lead.SecondTo)
            return 0;
        for (size_t i = 2; i < length; i++)
            if (!IsContinuation(byte(i)))
                return 0;
        return length;
    }
    return 0;
}

// U+0080 to U+009F: C2 80 to C2 9F.
static bool IsC1Control(const std::string& text, size_t at)
{
    return static_cast<unsigned char>(text[at]) == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// A character counts once, a byte that is not part of one once too.
static size_t CharacterLength(const std::string& text, size_t at)
{
    const size_t length = Utf8Length(text, at);
    return length > 0 ? length : 1;
}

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

// A byte that is no part of a UTF-8 character shown.
static void AppendByte(char c, std::string& out)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    if (AppendLetterEscape(c, out))
        return;
    if (byte >= 32 && byte != 127 && byte < 128) {
        out += c;
        return;
    }
    char octal[5];
    snprintf(octal, sizeof octal, "\\%03o", byte);
    out += octal;
}

std::string EscapeControlBytes(const std::string& text)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8Length(text, at);
        if (length > 0 && !IsC1Control(text, at)) {
            out.append(text, at, length);
            at += length;
        } else {
            AppendByte(text[at++], out);     // a C1 control's second byte, no longer led, follows as a byte
        }
    }
    return out;
}

std::string CharacterAt(const std::string& text, size_t at)
{
    return text.substr(at, CharacterLength(text, at));
}

std::string EchoedText(const std::string& text)
{
    size_t at = 0;
    for (size_t characters = 0; at < text.size() && characters < EchoedCharactersMax; characters++)
        at += CharacterLength(text, at);
    return at < text.size() ? text.substr(0, at) + "..." : text;
}
