#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int status = -1;     // exit status, or -1 when the program did not exit normally
  std::string output;  // standard output and standard error together
};

// Where the game may show a window: SDL's dummy video driver, or nowhere (no display at all, as on
// a server).
enum class Display { Dummy, None };

// Names and values set in the game's environment after the ones runGame sets itself.
using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs the game's executable with arguments (no shell), with SDL's dummy sound driver.
ProgramResult runGame(const std::vector<std::string>& args, const std::string& stdinText = "",
                      Display display = Display::Dummy, const Environment& environment = {});

// A file's whole contents, byte for byte (empty when it cannot be read).
std::string readFile(const std::filesystem::path& path);

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempDir {
 public:
  explicit TempDir(const std::string& hint = "fizzy");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace testing_support
