// The exception barrier, the trace, and what happens at load.
#include <stdexcept>

#include "core/export_frame.h"
#include "core/settings.h"
#include "tests/support/fixture.h"

namespace {

using Frame = support::LibraryTest;

std::string lastLineAfterItsTime() {
  const std::string line = sim::traceLines().back();
  return line.substr(line.find(':'));
}

TEST_F(Frame, AnExceptionBecomesAStatusAndIsTracedIfAnythingIs) {
  load();
  const auto throwing = []() -> QZstatus { throw std::runtime_error("100%s"); };
  EXPECT_EQ(callGuarded(throwing), 144);
  EXPECT_TRUE(sim::traceLines().empty());

  dbgSetMask(1 << 19);
  EXPECT_EQ(callGuarded(throwing), 144);
  EXPECT_EQ(sim::traceLines().back(), "0: unhandled exception: 100%s\n");
  EXPECT_EQ(callGuarded([]() -> QZstatus { throw 7; }), 144);
  EXPECT_EQ(lastLineAfterItsTime(), ": unhandled exception\n");
}

TEST_F(Frame, TraceLinesHaveTheirFormAndAreCut) {
  sim::registry::setOption("DebugFlags", 0x110000);
  load();
  EXPECT_FALSE(dbgIsOn(TraceCategory{20}));
  TRACE_STATUS(KLINE, 7, "text\n");
  EXPECT_EQ(lastLineAfterItsTime(), "::KLINE:: Error 007 text\n");
  TRACE_STATUS(KLINE, 0, "%s", std::string(600, 'x').c_str());
  TRACE(QZ_TX, "switched off");
  EXPECT_EQ(lastLineAfterItsTime(), "::KLINE:: " + std::string(500, 'x'));
}

TEST_F(Frame, OptionsOutOfRangeTakeTheirDefault) {
  sim::registry::setOption("AdjustTimerResolution", 21);
  sim::registry::setOption("DefaultSilentMode", 4);
  load();
  EXPECT_EQ(librarySettings().defaultSilentMode, SilentMode{2});
  unload();
  EXPECT_TRUE(sim::callsOf("timeBeginPeriod").empty());

  sim::registry::setOption("AdjustTimerResolution", 20);
  sim::failCalls("timeBeginPeriod", 97);
  load();
  unload();
  EXPECT_TRUE(sim::wasTraced(": failed to set new timer resolution\n"));
  EXPECT_TRUE(sim::callsOf("timeEndPeriod").empty());
}

}  // namespace
