// Test entry point: engine log lines stay in the capture unless they are errors.
#include "engine/core/Logger.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eng::Logger::SetPrintLevel(eng::LogType::Error);
    return RUN_ALL_TESTS();
}
