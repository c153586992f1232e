#pragma once
#include <filesystem>

namespace fz {

// The player's own data folder for Fizzy Lab, where the progress store lives when --data-dir is
// not given (on Linux ~/.local/share/FizzyLab/Fizzy Lab, following XDG_DATA_HOME). The folder
// is created. Empty when the system offers none (no home folder, or it cannot be written).
std::filesystem::path defaultDataDir();

}  // namespace fz
