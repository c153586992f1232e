#pragma once
#include <string>

namespace fz {

// Why a load or a showing failed. The codes follow the usual mobile SDK numbering, so that a
// line in the log reads the same as one from a phone.
enum class AdErrorCode {
  InternalError = 0,
  InvalidRequest = 1,    // the request lacks the child-directed settings an app for children needs
  NetworkError = 2,      // no connection (--offline)
  NoFill = 3,            // the network had no ad to give
  AdNotReady = 4,        // show() on an ad that was already shown or destroyed
  AdAlreadyShowing = 5,  // show() while another full-screen ad is up
};

struct AdError {
  AdErrorCode code = AdErrorCode::InternalError;
  std::string message;  // what an ad manager logs: "no fill", "no network", ...

  int codeNumber() const { return static_cast<int>(code); }
};

}  // namespace fz
