// error_line.h -- an error message as one line of plain text
#pragma once

#include <string>

// text with every control byte and the backslash escaped as ls -b shows
// them: \n, \t, \r, \a, \b, \f, \v and \\, any other byte below 32 and 127
// as three octal digits (\033). Blanks and bytes from 128 on stay as they
// are. A path or argument with a newline or a terminal's escape sequence in
// it then stays on its line and shows what it holds.
std::string EscapeControlBytes(const std::string& text);
