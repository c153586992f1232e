/*
 * Passes the command line to runApplication and returns its result.
 */
#include "app/Application.h"

int main(int argc, char** argv) {
  return fizzy::runApplication(argc, argv);
}
