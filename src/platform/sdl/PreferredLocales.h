#pragma once
#include <string>
#include <vector>

namespace fz {

// The languages the player's system prefers, most wanted first ("de_AT", "en"): on a Linux
// desktop LANGUAGE, then LC_ALL, LC_MESSAGES or LANG, as gettext orders them; where none is set,
// and in the browser, what SDL reports (there navigator.languages). Empty when the system says nothing.
std::vector<std::string> preferredLocales();

}  // namespace fz
