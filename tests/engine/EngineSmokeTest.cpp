/*
 * Checks that a new engine at 44,100 Hz starts on the lookahead bands, with a band delay of 882
 * samples.
 */
#include <gtest/gtest.h>
#include "BrumProcessor.h"

TEST (EngineSmoke, ConstructsAt44100)
{
    BrumProcessor engine (44100.0f);
    EXPECT_EQ (engine.activeBands[0], engine.lookaheadBands[0].get());
    EXPECT_EQ (engine.lookaheadBands[0]->delaySamples, 882);
}
