/*
 * Runs the game as a child process, feeding its input and collecting its output through two pipes,
 * and gives tests temporary folders and whole-file reads. The parent writes the input, reads until
 * the output ends, and only then collects the exit status.
 */
#include "support/RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace testing_support {

ProgramResult runGame(const std::vector<std::string>& args, const std::string& stdinText,
                      Display display, const Environment& environment) {
  int out[2], in[2];
  ProgramResult result;
  if (pipe(out) != 0 || pipe(in) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    dup2(in[0], STDIN_FILENO);
    // Without closing in[1] here, the game would hold its own input open and never see it end.
    close(out[0]);
    close(in[1]);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (display == Display::Dummy) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
    }
    // The game speaks the system's language: English, unless a test names another.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
    // Set last, so a test's values replace the defaults above.
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    std::string exe = FIZZYLAB_EXE;
    argv.push_back(exe.data());
    // execv wants writable char pointers, and args is const; the copies must outlive the call.
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output inherited
    // from the test process; the caller sees status 127.
    _exit(127);
  }
  // While the parent held this write end, the read loop below would never reach the end of output.
  close(out[1]);
  close(in[0]);
  if (!stdinText.empty()) {
    [[maybe_unused]] auto written = write(in[1], stdinText.data(), stdinText.size());
  }
  close(in[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, size_t(n));
  close(out[0]);
  int status = 0;
  // Waiting comes after reading, as a game blocked on a full output pipe would never exit.
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TempDir::TempDir(const std::string& hint) {
  std::random_device seed;
  path_ = (std::filesystem::temp_directory_path() /
           (hint + "-" + std::to_string(getpid()) + "-" + std::to_string(seed())))
              .string();
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failed removal there instead of throwing from the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDir::write(const std::string& name, const std::string& text) const {
  const auto file = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace testing_support
