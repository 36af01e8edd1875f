/*
 * Runs three frames of an empty world, passing if nothing fails.
 */
#include "support/WorldTest.h"
using Smoke = testing_support::WorldTest;
TEST_F(Smoke, Runs) { runtime().RunFrames(3); }
