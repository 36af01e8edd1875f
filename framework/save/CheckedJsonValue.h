// Reading numbers out of JSON into C++ numbers without the library's unchecked conversion: 1e40
// read as an int is undefined behaviour there, an error here. Lists are read element by element.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvo {

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

// Whether a JSON number can become a T without leaving T's range (a fraction is cut off).
template <class T>
bool Fits(const nlohmann::json& j) {
    const double value = j.get<double>();
    if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value) && std::abs(value) <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        if (j.is_number_unsigned()) return std::in_range<T>(j.get<uint64_t>());
        if (j.is_number_integer()) return std::in_range<T>(j.get<int64_t>());
        // max + 1 is a power of two, exact as a double where max itself may not be.
        return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
               value < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    }
}

// The value as a T; nlohmann::json::out_of_range when a number does not fit in T, and the
// library's own type errors otherwise.
template <class T>
T CheckedJsonValue(const nlohmann::json& j) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (j.is_number() && !Fits<T>(j))
            throw nlohmann::json::out_of_range::create(406, "the number " + j.dump() + " does not fit", &j);
        return j.get<T>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return j.get<T>();  // the library's error for a value that is no list
        T out;
        out.reserve(j.size());
        for (const auto& item : j) out.push_back(CheckedJsonValue<typename T::value_type>(item));
        return out;
    } else {
        return j.get<T>();
    }
}

}  // namespace orvo
