/*
 * Builds the processor and checks that its first input bus is named Input.
 */
#include <gtest/gtest.h>
#include "processor/BrumbolatorAudioProcessor.h"

TEST (ProcessorSmoke, HasBuses)
{
    BrumbolatorAudioProcessor p;
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
}
