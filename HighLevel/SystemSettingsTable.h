// The system settings by kind: the default that a reset writes (per model where they differ) and
// the range a stored value must lie in; rows in index order.
#pragma once

#include <cstdint>

#include "HighLevel/UIParameter/ParameterValue.h"

namespace UC {

enum SystemKind
{
    kSystemKindGlobal = 0,
    kSystemKindMidi = 1,
    kSystemKindKeyboard = 2,
    kSystemKindCalibration = 3,
};

constexpr int kSystemKindNumber = 4;
constexpr int kSystemParameterNumber = 17;
constexpr int16_t kFullScale = MAX_PARAMETER_VALUE;

enum SystemSettingFlags : uint8_t
{
    kSettingKept = 0,         // a reset leaves it as it is, a load takes it as it comes
    kSettingWritten = 1,      // a reset writes the default
    kSettingRanged = 2,       // a loaded value outside the range is bad content
    kSettingDefault = kSettingWritten | kSettingRanged,
};

struct SystemSettingRow
{
    int16_t desktopDefault;
    int16_t keyboardDefault;
    int16_t minimum;
    int16_t maximum;
    uint8_t flags;
};

constexpr SystemSettingRow kSystemSettings[kSystemKindNumber][kSystemParameterNumber] = {
    {
        // global
        {10, 10, 0, 0, kSettingWritten},  // version of the record
        {1, 1, 0, kFullScale, kSettingDefault},  // DeviceId
        {1, 1, 0, 1, kSettingDefault},  // Knob Mode
        {24, 24, 0, 48, kSettingDefault},  // Global Transpose
        {8128, 8128, 0, kFullScale, kSettingDefault},  // Global Tune
        {0, 0, 0, 1, kSettingDefault},  // Last Preset On
        {6, 6, 0, 6, kSettingDefault},  // Screen Brightness
        {0, 0, 0, 1, kSettingDefault},  // Memory Protect
        {1, 1, 0, 1, kSettingDefault},  // Auto Connect
        {0, 0, 0, 1, kSettingDefault},  // Audio IN Auto Start
        {0, 0, 0, 1, kSettingDefault},  // Sequence Auto Start
        {57, 57, 0, 127, kSettingDefault},  // Sequence Start Key
        {2, 2, 0, 2, kSettingDefault},  // Pattern Change Sync
        {120, 120, 10, 300, kSettingDefault},  // Startup Tempo
        {0, 0, 0, 1, kSettingDefault},  // Global Synchro
        {0, 0, 0, 1, kSettingDefault},  // Invert Switch Pedal
        {0, 0, 0, 0, kSettingKept},  // not stored
    },
    {
        // MIDI
        {0, 0, 0, 0, kSettingKept},  // stored, never read
        {0, 1, 0, 1, kSettingDefault},  // Keyboard Mode
        {1, 1, 1, 16, kSettingDefault},  // Global MIDI Channel
        {1, 1, 0, 1, kSettingDefault},  // Receive Control Change
        {0, 0, 0, 1, kSettingDefault},  // Send Control Change
        {1, 1, 0, 1, kSettingDefault},  // Receive Program Change
        {0, 0, 0, 1, kSettingDefault},  // MIDI In to USB Out
        {0, 0, 0, 1, kSettingDefault},  // USB In to MIDI Out
        {0, 0, 0, 1, kSettingDefault},  // MIDI In to MIDI Out
        {0, 0, 0, 0, kSettingKept},
        {0, 0, 0, 0, kSettingKept},
        {0, 0, 0, 0, kSettingKept},
        {0, 0, 0, 0, kSettingKept},
        {0, 0, 0, 0, kSettingKept},
        {0, 0, 0, 0, kSettingKept},
        {0, 0, 0, 0, kSettingKept},
        {0, 0, 0, 0, kSettingKept},
    },
    {
        // keyboard: velocity points (x, y) 0..4, aftertouch points 0..2
        {0, 0, 0, kFullScale, kSettingDefault},
        {0, 0, 0, kFullScale, kSettingDefault},
        {4064, 4064, 0, kFullScale, kSettingDefault},
        {4064, 4064, 0, kFullScale, kSettingDefault},
        {8128, 8128, 0, kFullScale, kSettingDefault},
        {8128, 8128, 0, kFullScale, kSettingDefault},
        {12192, 12192, 0, kFullScale, kSettingDefault},
        {12192, 12192, 0, kFullScale, kSettingDefault},
        {16256, 16256, 0, kFullScale, kSettingDefault},
        {16256, 16256, 0, kFullScale, kSettingDefault},
        {0, 0, 0, kFullScale, kSettingDefault},
        {0, 0, 0, kFullScale, kSettingDefault},
        {8128, 8128, 0, kFullScale, kSettingDefault},
        {8128, 8128, 0, kFullScale, kSettingDefault},
        {16256, 16256, 0, kFullScale, kSettingDefault},
        {16256, 16256, 0, kFullScale, kSettingDefault},
        {0, 3, 0, 3, kSettingDefault},  // Duophonic aftertouch
    },
    {
        // calibration: marker, calibrated flag, pitch min/centre/max, modulation min/max, ribbon min/centre/max
        {0x2586, 0x2586, 0, 0, kSettingWritten},
        {-13570, -13570, 0, 0, kSettingWritten},
        {-30615, -30615, 0, 0, kSettingWritten},
        {-13622, -13622, 0, 0, kSettingWritten},
        {0x7841, 0x7841, 0, 0, kSettingWritten},
        {-1314, -1314, 0, 0, kSettingWritten},
        {0x120B, 0x120B, 0, 0, kSettingWritten},
        {-20482, -20482, 0, 0, kSettingWritten},
        {0, 0, 0, 0, kSettingWritten},
        {278, 278, 0, 0, kSettingWritten},
        {464, 464, 0, 0, kSettingWritten},
        {674, 674, 0, 0, kSettingWritten},
        {294, 294, 0, 0, kSettingWritten},
        {688, 688, 0, 0, kSettingWritten},
        {54, 54, 0, 0, kSettingWritten},
        {568, 568, 0, 0, kSettingWritten},
        {1033, 1033, 0, 0, kSettingWritten},
    },
};

// The calibration rows start with the marker words.
constexpr bool CalibrationRowsHoldTheMarker(const uint16_t* inMarker)
{
    for (int i = 0; i < 8; ++i)
        if (static_cast<uint16_t>(kSystemSettings[kSystemKindCalibration][i].desktopDefault) != inMarker[i])
            return false;
    return true;
}

// Velocity and aftertouch points of the default curves.
constexpr int kVelocityFirstSetting = 0;
constexpr int kAftertouchFirstSetting = 10;

}  // namespace UC
