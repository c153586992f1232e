#pragma once
#include <filesystem>
#include <string>

namespace fz {

// Whether a picture of content/art/ can be shown: the app installs it as the scene loader's
// "art" check, so that a broken picture is a content error at load rather than a hole on screen.
// SVG pictures must parse and rasterise; other formats must decode.
bool checkPicture(const std::filesystem::path& file, std::string& why);

// The whole text of a file; false with a reason when it cannot be read.
bool readWholeFile(const std::filesystem::path& file, std::string& text, std::string& why);

}  // namespace fz
