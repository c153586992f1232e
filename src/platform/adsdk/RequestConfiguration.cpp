/*
 * Turns a content rating into its short name, or "unknown" for a value outside the four
 * enumerators.
 */
#include "platform/adsdk/RequestConfiguration.h"

namespace fz {

std::string maxAdContentRatingName(MaxAdContentRating rating) {
  switch (rating) {
    case MaxAdContentRating::G:
      return "G";
    case MaxAdContentRating::PG:
      return "PG";
    case MaxAdContentRating::T:
      return "T";
    case MaxAdContentRating::MA:
      return "MA";
  }
  return "unknown";
}

}  // namespace fz
