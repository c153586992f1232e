#pragma once
// Two C++20 pieces that Emscripten's C++ library (libc++ 14) lacks; the browser build
// force-includes this file into every source.
//  - std::from_chars for floating point (it has the integer ones): the standard's rules for
//    chars_format::general, no leading spaces, no '+', no "0x";
//  - operator<=> for std::tuple (it has < and ==): element by element, as the standard's
//    synthesised three-way comparison does.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <compare>
#include <cstdlib>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || *digits == '+' || isspace(static_cast<unsigned char>(*digits)))
    return {first, errc::invalid_argument};
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    last = digits + 1;  // "0x..." reads as the number 0, up to the x
  const string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
  double wide = 0;
  const auto result = from_chars(first, last, wide, format);
  if (result.ec == errc()) value = static_cast<float>(wide);
  return result;
}

template <class... T>
constexpr weak_ordering operator<=>(const tuple<T...>& a, const tuple<T...>& b) {
  weak_ordering order = weak_ordering::equivalent;
  auto compare = [&](const auto& x, const auto& y) {
    if (order != 0) return;
    if (x < y)
      order = weak_ordering::less;
    else if (y < x)
      order = weak_ordering::greater;
  };
  [&]<size_t... I>(index_sequence<I...>) {
    (compare(get<I>(a), get<I>(b)), ...);
  }
  (index_sequence_for<T...>{});
  return order;
}

}  // namespace std
#endif
