#pragma once
// The readers report bad input through the engine log: keep it off the fuzzer's output, and keep its
// in-memory capture from filling up over millions of runs.
#include "engine/core/Logger.h"

namespace fuzz {

// Called at the start of every run.
inline void QuietLog() {
    static const bool quiet = [] {
        // The readers log warnings at most; an error line would be worth seeing.
        eng::Logger::SetPrintLevel(eng::LogType::Error);
        return true;
    }();
    (void)quiet;
    eng::Logger::ClearCapture();
}

}  // namespace fuzz
