#pragma once
#include <filesystem>
#include <string>

namespace fz {

// Whether a clip of content/sounds/ can be played: the app installs it as the scene loader's
// "sounds" check, so that a clip cut short, with a wrong header, holding no sound or not a
// sound at all is a content error naming it rather than a silence. A WAV file must decode in
// full; an Ogg Vorbis file must carry its Vorbis headers and whole pages, each matching its
// checksum, up to the one that ends its stream. Each file is checked once per run (again only
// when it changes).
bool checkSoundClip(const std::filesystem::path& file, std::string& why);

}  // namespace fz
