#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fz::sfxgen {

// `sfxgen OUT_DIR [--seed N]`: where the clips go and the seed they are made from.
struct CommandLine {
  static constexpr std::uint64_t kDefaultSeed = 1;
  static constexpr std::string_view kUsage = "usage: sfxgen OUT_DIR [--seed N]";

  std::filesystem::path outDir;
  std::uint64_t seed = kDefaultSeed;
  bool helpAsked = false;

  // The parsed line, or nothing with `error` saying what is wrong with it. The arguments come
  // without the program name.
  static std::optional<CommandLine> parse(std::span<const std::string_view> arguments,
                                          std::string& error);
};

}  // namespace fz::sfxgen
