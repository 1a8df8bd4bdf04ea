#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvin {

// How the panes turn LoggerState fields into item texts and typed texts back
// into numbers. Texts are kept as the logger's bytes (code page 936); the
// window and the command line convert them where they show them.

// "%d".
std::string FormatWhole(long long value);
// printf's "%<width>.<precision>f", e.g. (3, 1) for "%3.1f".
std::string FormatFixed(double value, int width, int precision);
// A zero-terminated text field, up to its first zero byte ("%s").
std::string TextUpToZero(const char* data, std::size_t size);
// A fixed field shown byte by byte ("%c"); zero bytes show nothing.
std::string TextByBytes(const char* data, std::size_t size);

// A whole number, optionally signed, with blanks around it allowed and
// nothing else; nullopt for anything else or beyond 64 bits.
std::optional<long long> ParseWholeNumber(std::string_view text);
// A finite real number written with a point; nullopt otherwise.
std::optional<double> ParseRealNumber(std::string_view text);

}  // namespace tarvin
