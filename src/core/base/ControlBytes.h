#pragma once
#include <string>
#include <string_view>

namespace tarvin {

// A C0 control byte or DEL: in a text sent as it is typed it can end or
// rewrite a command, and on a terminal it moves the cursor or rings the bell.
bool IsControlByte(unsigned char byte);
bool HoldsControlByte(std::string_view text);

// A UTF-8 text as a terminal may show it: every control character (C0, DEL
// and the C1 range U+0080..U+009F) written as \xNN, and a backslash as \\, so
// the bytes a logger sends cannot steer the terminal and stay readable.
std::string EscapeControls(std::string_view utf8);

}  // namespace tarvin
