/*
 * Turns arguments into text and substitutes them in one left-to-right pass over the format.
 * Inserted text goes straight to the output and is not scanned again, so braces inside an argument
 * are harmless.
 */
#include "game/support/FormatText.h"

#include <cstdio>
#include <cstdlib>

namespace FormatTextDetail {

std::string SignedText(long long value) { return std::to_string(value); }

std::string UnsignedText(unsigned long long value) { return std::to_string(value); }

namespace {
// Fewest significant digits that read back as the same value (9 always do for a float, 17 for a double).
template <class F> std::string ShortestText(F value, int maxDigits) {
    char buffer[40];
    // Tries one more digit each round until the text parses back to the value: 0.1f stops at the
    // first round with "0.1". A NaN never compares equal, so it runs through all rounds and keeps
    // the last text.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (static_cast<F>(std::strtod(buffer, nullptr)) == value) break;
    }
    return buffer;
}
}  // namespace

std::string FloatText(float value) { return ShortestText(value, 9); }

std::string DoubleText(double value) { return ShortestText(value, 17); }

}  // namespace FormatTextDetail

std::string FormatTextList(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            std::string_view digits =
                close == std::string_view::npos ? std::string_view() : format.substr(i + 1, close - i - 1);
            // Accepts one to six decimal digits, which keeps the conversion below small; anything
            // else is treated as ordinary text.
            bool numeric = !digits.empty() && digits.size() <= 6 &&
                           digits.find_first_not_of("0123456789") == std::string_view::npos;
            if (numeric) {
                size_t index = std::strtoul(std::string(digits).c_str(), nullptr, 10);
                if (index < arguments.size()) {
                    out += arguments[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is copied, so a later placeholder is still found: in "{a{0}" the
        // first brace stays and "{0}" is filled.
        out += c;
        ++i;
    }
    return out;
}
