// The store fixture's runner of an operation that waits on the virtual clock (a slot's clearing, a
// load's end), for page tests over other fixtures.
#pragma once

#include "tests/HighLevel/PresetStoreFixture.h"

struct ClockRunner : PresetStoreFixture
{
    using PresetStoreFixture::RunOnClock;
};
