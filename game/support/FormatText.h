#pragma once
// Fills "{0}", "{1}", ... placeholders with the arguments as text, as the game's log formats are
// written. "{{" and "}}" stand for braces; a placeholder without a matching argument stays as written.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What FormatText can turn into text: numbers, bools, characters and strings.
template <class T>
concept FormatArgument =
    std::is_arithmetic_v<std::remove_cvref_t<T>> || std::is_convertible_v<const T&, std::string_view>;

namespace FormatTextDetail {

std::string SignedText(long long value);
std::string UnsignedText(unsigned long long value);
// Floats print the shortest text that reads back as the same value: 0.1f is "0.1".
std::string FloatText(float value);
std::string DoubleText(double value);

template <class T> std::string ArgumentText(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_same_v<U, char>)
        return std::string(1, value);
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>)
        return SignedText(value);
    else if constexpr (std::is_integral_v<U>)
        return UnsignedText(value);
    else if constexpr (std::is_same_v<U, float>)
        return FloatText(value);
    else if constexpr (std::is_floating_point_v<U>)
        return DoubleText(static_cast<double>(value));
    else if constexpr (std::is_pointer_v<U>)
        return value ? std::string(value) : std::string();
    else
        return std::string(std::string_view(value));
}

}  // namespace FormatTextDetail

std::string FormatTextList(std::string_view format, const std::vector<std::string>& arguments);

template <FormatArgument... Args> std::string FormatText(std::string_view format, const Args&... args) {
    return FormatTextList(format, std::vector<std::string>{FormatTextDetail::ArgumentText(args)...});
}
