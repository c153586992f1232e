#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace fz {
namespace {

// The terminal shows warnings and errors, and information lines only when they are asked for;
// the trace has every line either way, a warning among the information lines.
TEST(Log, InformationReachesTheStreamOnlyWhenShownAndTheTraceAlways) {
  for (const bool shown : {false, true}) {
    Trace trace;
    std::ostringstream out;
    Log log(trace);
    log.setStream(&out);
    log.setInfoShown(shown);
    log.info("Interstitial ad1 loaded");
    log.warning("No sound device, playing silently");
    log.error("Sound x not found");
    const std::string expected = std::string(shown ? "info: Interstitial ad1 loaded\n" : "") +
                                 "warning: No sound device, playing silently\n"
                                 "error: Sound x not found\n";
    EXPECT_EQ(out.str(), expected) << "shown " << shown;
    EXPECT_EQ(trace.events(), (std::vector<std::string>{
                                  "log info \"Interstitial ad1 loaded\"",
                                  "log info \"No sound device, playing silently\"",
                                  "log error \"Sound x not found\"",
                              }));
  }
}

}  // namespace
}  // namespace fz
