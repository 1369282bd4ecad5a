#pragma once
// Integer checks for JSON read from files: a value counts only if it is a JSON integer (not a
// fraction) that fits the field it goes into.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace json_numbers {

template <class Json> bool FitsInt64(const Json& value) {
    if (value.is_number_unsigned())
        return value.template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return value.is_number_integer();
}

template <class Json> bool FitsInt32(const Json& value) {
    if (!FitsInt64(value)) return false;
    int64_t v = value.template get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace json_numbers
