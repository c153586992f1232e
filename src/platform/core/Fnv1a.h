#pragma once
#include <cstdint>
#include <string_view>

namespace fz {

// FNV-1a over some bytes: a quick hash that stays the same from build to build, for keys kept in
// files between runs.
constexpr std::uint64_t kFnv1aOffset = 0xcbf29ce484222325ull;

inline std::uint64_t fnv1a(std::string_view text, std::uint64_t seed = kFnv1aOffset) {
  std::uint64_t h = seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace fz
