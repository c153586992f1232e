#include "app/Application.h"

namespace fizzy {

int runApplication(int, char**) { return 0; }

}  // namespace fizzy
