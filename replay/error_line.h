// error_line.h -- an error message as one line of plain text
#pragma once

#include <string>

constexpr size_t EchoedCharactersMax = 80;  // the most of an argument that a message repeats

// text with every control byte and the backslash escaped as ls -b shows
// them: \n, \t, \r, \a, \b, \f, \v and \\, any other byte below 32 and 127
// as three octal digits (\033). Blanks and characters in valid UTF-8 stay as
// they are; a byte that is not part of one, and the bytes of a C1 control
// character (U+0080 to U+009F, which some terminals obey), are escaped in
// octal too. A path or argument with a newline or a terminal's escape
// sequence in it then stays on its line and shows what it holds.
std::string EscapeControlBytes(const std::string& text);

// The character at text[at] as a message names it: the whole of a UTF-8
// character, else the one byte.
std::string CharacterAt(const std::string& text, size_t at);

// text as a message repeats it: its first EchoedCharactersMax characters
// (a UTF-8 character counting once, any other byte once), then "..." when
// more follow.
std::string EchoedText(const std::string& text);
