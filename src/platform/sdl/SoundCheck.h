#pragma once
#include <filesystem>
#include <string>

namespace fz {

// Whether a clip of content/sounds/ can be played: the app installs it as the scene loader's
// "sounds" check, so that a clip cut short, with a wrong header, holding no sound or not a
// sound at all is a content error naming it rather than a silence. A WAV file must decode in
// full; an Ogg Vorbis file must at least carry its stream header. Each file is decoded once per
// run (again only when it changes).
bool checkSoundClip(const std::filesystem::path& file, std::string& why);

}  // namespace fz
