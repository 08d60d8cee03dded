// The kernel actions of a modulation connection.
#include "HighLevel/Action/ActionSetConnectionAmount.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/UIParameter/ParameterValue.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
// Ties a control value to one modulation connection, identified by its source module and port,
// tag, and destination module and port. Init keeps these ends together with an index into the
// connection manager. The setters refresh or check that index, stop if there is no connection,
// store the value unless told not to, and then send it to the DSP. The getters read the manager's
// stored copy.
void ConnectionAction::Init(GUIConnectionManager* inConnectionManager, int32_t inSource, int32_t inSourcePort,
                            int32_t inTag, int32_t inDestination, int32_t inDestinationPort, int32_t inIndex)
{
    mConnectionManager = inConnectionManager;
    mSourceModuleId = inSource;
    mSourceOuputPort = inSourcePort;
    mTag = inTag;
    mDestModuleId = inDestination;
    mDestInputPort = inDestinationPort;
    // The caller's index is only a hint: it is used when that entry has the same ends, which saves
    // a search. The null and range tests must come before GetConnection.
    const bool named = inConnectionManager != nullptr && inIndex >= 0 &&
                       inIndex < inConnectionManager->GetConnectionsNumber() &&
                       inConnectionManager->GetConnection(inIndex).SameEnds(inSource, inSourcePort, inTag,
                                                                            inDestination, inDestinationPort);
    if (named) {
        mConnectionIndex = inIndex;
    } else {
        ResolveConnection();
    }
}

void ConnectionAction::ResolveConnection()
{
    mConnectionIndex = mConnectionManager != nullptr
                           ? mConnectionManager->GetConnectionIndex(mSourceModuleId, mSourceOuputPort, mTag,
                                                                    mDestModuleId, mDestInputPort)
                           : -1;
}

// With mFindByKey the index is looked up afresh. Otherwise it is kept as it is and only compared,
// when the integrity check is on.
void ConnectionAction::CheckIndex()
{
    if (mFindByKey) {
        ResolveConnection();
        return;
    }
    if (gConnectionIntegrityCheck.load(std::memory_order_relaxed) != 0 && mConnectionManager != nullptr) {
        UC_ASSERT_TEXT(mConnectionIndex == mConnectionManager->GetConnectionIndex(mSourceModuleId, mSourceOuputPort,
                                                                                  mTag, mDestModuleId, mDestInputPort),
                       "mConnectionIndex == mConnectionManager->GetConnectionIndex(mSourceModuleId, "
                       "mSourceOuputPort, mTag, mDestModuleId, mDestInputPort)");
    }
}

bool ConnectionAction::HasConnection()
{
    if (mFindByKey) {
        ResolveConnection();
    }
    // Tests only that the index is in range, not that the entry still has the same ends.
    return mConnectionManager != nullptr && mConnectionIndex >= 0 &&
           mConnectionIndex < mConnectionManager->GetConnectionsNumber();
}

// Stored amounts are not rescaled: an amount of 50 reads as half of full scale in a range of 0 to
// 100, but as a quarter in 0 to 200.
void ActionSetConnectionAmount::SetAmountRange(int16_t inMin, int16_t inMax)
{
    mAmountMin = inMin;
    mAmountMax = inMax;
}

void ActionSetConnectionAmount::SetValue(bool inFromIO, int16_t inValue, bool inNoStore)
{
    UC_ASSERT((inValue >= 0) && (inValue <= MAX_PARAMETER_VALUE));
    CheckIndex();
    // A connection that is gone stores and sends nothing.
    if (!HasConnection()) {
        return;
    }
    const int16_t amount = AmountOf(inValue);
    // With inNoStore the DSP still gets the amount, but GetValue goes on reporting the stored one.
    if (!inNoStore) {
        mConnectionManager->SetConnectionAmount(mConnectionIndex, static_cast<uint16_t>(amount));
    }
    mConnectionManager->SendConnectionAmountToDSP(inFromIO, mConnectionIndex, static_cast<uint16_t>(amount));
}

int16_t ActionSetConnectionAmount::StoredAmount()
{
    // The cast restores the sign of amounts that were stored as uint16_t, so 65535 reads as -1.
    return HasConnection() ? static_cast<int16_t>(mConnectionManager->GetConnection(mConnectionIndex).GetAmount()) : 0;
}

int16_t ActionSetConnectionAmount::AmountOf(int16_t inValue) const
{
    // Multiplies before dividing, as the fraction alone would truncate to 0. In a range of -100 to
    // 100, half of MAX_PARAMETER_VALUE gives 0.
    return static_cast<int16_t>(mAmountMin +
                                (static_cast<int32_t>(mAmountMax) - mAmountMin) * inValue / MAX_PARAMETER_VALUE);
}

int16_t ActionSetConnectionAmount::ValueOfAmount(int16_t inAmount) const
{
    const int32_t span = static_cast<int32_t>(mAmountMax) - mAmountMin;
    // An empty range gives 0 instead of dividing by zero. Reversed ranges work: from 100 down to
    // -100, amount 50 gives -50 / -200, a quarter of full scale.
    return span != 0 ? static_cast<int16_t>((inAmount - mAmountMin) * MAX_PARAMETER_VALUE / span) : 0;
}

int16_t ActionSetConnectionAmount::GetValue()
{
    return ValueOfAmount(StoredAmount());
}

// Shows what inValue becomes after rounding to a whole amount, without touching the connection. In
// a range of 0 to 1, anything below the maximum reads back as 0.
int16_t ActionSetConnectionAmount::ReadBackOf(int16_t inValue)
{
    return ValueOfAmount(AmountOf(inValue));
}

SoftSingle ActionSetConnectionAmount::GetPhysicalValue()
{
    return SoftSingle::FromHostFloat(static_cast<float>(StoredAmount()) / 16256.0f);
}

void ActionSetConnectionPolarity::SetValue(bool inFromIO, int16_t inValue, bool inNoStore)
{
    CheckIndex();
    if (!HasConnection()) {
        return;
    }
    if (!inNoStore) {
        // Polarity is stored as given, without the range mapping that amounts go through.
        mConnectionManager->SetConnectionPolarity(mConnectionIndex, inValue);
    }
    mConnectionManager->SendConnectionPolarityToDSP(inFromIO, mConnectionIndex, static_cast<uint16_t>(inValue));
}

int16_t ActionSetConnectionPolarity::GetValue()
{
    return HasConnection() ? static_cast<int16_t>(mConnectionManager->GetConnection(mConnectionIndex).GetPolarity())
                           : 0;
}

SoftSingle ActionSetConnectionPolarity::GetPhysicalValue()
{
    return SoftSingle::FromInt(GetValue());
}

}  // namespace UC
