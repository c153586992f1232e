// voicegen: turns one spoken hint, as espeak-ng wrote it, into the game's voice clip.
//   voicegen LINE.wav CLIP.ogg
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "sfxgen/ClipFile.h"
#include "sfxgen/OggWriter.h"
#include "voicegen/VoiceLine.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: voicegen LINE.wav CLIP.ogg\n";
    return 2;
  }
  try {
    const std::filesystem::path clip = argv[2];
    auto line = fz::voicegen::VoiceLine::readWav(argv[1]);
    line.master();
    const std::string name =
        clip.parent_path().filename().string() + "/" + clip.filename().string();
    fz::sfxgen::writeClipFile(line.encode(fz::sfxgen::OggWriter::serialFor(name)), clip);
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    std::cerr << "voicegen: " << failure.what() << "\n";
    return EXIT_FAILURE;
  }
}
