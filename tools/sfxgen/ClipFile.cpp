/*
 * Writes a finished clip's bytes to disk by way of a ".partial" sibling, and tells Ogg names from
 * others. On either failure path the partial file is removed before the exception is thrown.
 */
#include "sfxgen/ClipFile.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fz::sfxgen {

// The name must be longer than the extension, and the match is case-sensitive.
bool isOggName(std::string_view fileName) {
  return fileName.size() > 4 && fileName.substr(fileName.size() - 4) == ".ogg";
}

void writeClipFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
  std::filesystem::path partial = path;
  partial += ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when flushed, so the stream is closed before it is checked.
    file.close();
    if (!file) {
      // Taken before remove(), which could overwrite errno.
      const std::error_code reason(errno, std::generic_category());
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      throw std::runtime_error("cannot write " + path.string() + ": " + reason.message());
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
  }
}

}  // namespace fz::sfxgen
