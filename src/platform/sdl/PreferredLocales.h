#pragma once
#include <string>
#include <vector>

namespace fz {

// The languages the player's system prefers, most wanted first, as SDL reports them
// ("de_AT", "en"): on the desktop from LANGUAGE, LC_ALL, LC_MESSAGES and LANG; in the browser
// from navigator.languages. Empty when the system says nothing.
std::vector<std::string> preferredLocales();

}  // namespace fz
