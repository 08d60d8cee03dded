// The two conversion tables by module kind, put together by the compiler from every family's rows.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

#include "ZantrelLibAudioV2/Common/ParametersHelpers/AmplifierMixerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ControllerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/DistortionEqModConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EnvelopeConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/FilterConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ModulationGeneratorConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/MultiZonesConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/OscillatorConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SequencerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/TimeEffectConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EffectSlotConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Builds, during compilation, two lookup tables from a module kind to its conversion functions:
// one for a whole stored module, one for a single parameter change. BuildTables first gives each
// kind a default pair, then AddRows overwrites the entries that a family's rows name and flags
// those kinds in mRegistered. The result is split into the two exported tables, while the flags
// stay behind for HasConversion, which can thus tell a registered conversion from a default one.
struct ConversionTables
{
    ModuleToDspConversionTable mModuleToDsp = {};
    ParameterToDspConversionTable mParameterToDsp = {};
    bool mRegistered[kConvertedKindCount] = {};
};

// A row for a kind without an entry, or a second row for a kind, fails the build.
template <typename Rows>
constexpr void AddRows(ConversionTables& ioTables, const Rows& inRows)
{
    for (const ConversionRow& row : inRows) {
        // A throw reached during constant evaluation is not a constant expression, so compilation
        // stops there. The range test comes first because the kind is then used as an index into
        // mRegistered.
        if (!HasConversionEntry(row.mKind))
            throw "only kinds 0..81 have entries in the conversion tables";
        if (ioTables.mRegistered[row.mKind])
            throw "a kind is registered by one family only";
        ioTables.mRegistered[row.mKind] = true;
        ioTables.mModuleToDsp.mEntries[row.mKind] = row.mModuleToDsp;
        ioTables.mParameterToDsp.mEntries[row.mKind] = row.mParameterToDsp;
    }
}

constexpr ConversionTables BuildTables()
{
    ConversionTables tables;
    // The defaults go in before the family rows, which overwrite them; in the reverse order the
    // registered conversions would be lost.
    for (ModuleKind kind = 0; kind < kConvertedKindCount; ++kind) {
        tables.mModuleToDsp.mEntries[kind] = &NoModuleToDsp;
        tables.mParameterToDsp.mEntries[kind] = &NoParameterToDsp;
    }
    AddRows(tables, kEffectSlotConversions);
    AddRows(tables, kOscillatorConversions);
    AddRows(tables, kFilterConversions);
    AddRows(tables, kEnvelopeConversions);
    AddRows(tables, kModulationGeneratorConversions);
    AddRows(tables, kTimeEffectConversions);
    AddRows(tables, kDistortionEqModConversions);
    AddRows(tables, kAmplifierMixerConversions);
    AddRows(tables, kControllerConversions);
    AddRows(tables, kMultiZonesConversions);
    AddRows(tables, kSequencerConversions);
    return tables;
}

constexpr ConversionTables kTables = BuildTables();

}  // namespace

constexpr ModuleToDspConversionTable ModuleToDspTable = kTables.mModuleToDsp;
constexpr ParameterToDspConversionTable ParameterToDspTable = kTables.mParameterToDsp;

bool HasConversion(ModuleKind inKind)
{
    // The range test short-circuits, so a kind outside the tables gives false without being used
    // as an index.
    return HasConversionEntry(inKind) && kTables.mRegistered[inKind];
}

}  // namespace ParametersHelpers
}  // namespace UC
