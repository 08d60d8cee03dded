// The global control-to-MIDI assignment map, built empty at start-up and handed to the IO manager.
#pragma once

namespace UC {

class ControlAssignmentMap
{
public:
    ControlAssignmentMap() = default;
};

}  // namespace UC
