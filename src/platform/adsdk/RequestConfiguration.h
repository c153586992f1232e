#pragma once
#include <string>

namespace fz {

// The highest content rating of the ads a request may receive (G: suitable for all audiences).
enum class MaxAdContentRating { G, PG, T, MA };

std::string maxAdContentRatingName(MaxAdContentRating rating);

// The SDK's global settings that go with every request. An app for children must keep the
// defaults: tagged for child-directed treatment, rated G at most, non-personalised ads only;
// the test network rejects any request that does not carry all three.
struct RequestConfiguration {
  bool tagForChildDirectedTreatment = true;
  MaxAdContentRating maxAdContentRating = MaxAdContentRating::G;
  bool nonPersonalizedAds = true;

  bool childDirected() const {
    return tagForChildDirectedTreatment && maxAdContentRating == MaxAdContentRating::G &&
           nonPersonalizedAds;
  }
};

}  // namespace fz
