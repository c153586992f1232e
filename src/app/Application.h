#pragma once

namespace fizzy {

// Reads the command line, sets the engine up and runs the game; returns the exit status.
int runApplication(int argc, char** argv);

}  // namespace fizzy
