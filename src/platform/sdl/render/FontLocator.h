#pragma once
#include <filesystem>
#include <string>

namespace fz {

// The font file fontconfig picks for a pattern such as "DejaVu Sans:bold"; empty when
// fontconfig knows no font at all.
std::filesystem::path findFontFile(const std::string& pattern);

}  // namespace fz
