// The kernel actions of a modulation connection: its amount and its polarity.
#pragma once

#include <cstdint>

#include "HighLevel/Action/KernelAction.h"
#include "HighLevel/UIParameter/ParameterValue.h"

namespace UC {

class GUIConnectionManager;

// What both connection actions share: the connection's ends and its index in the slot's list.
class ConnectionAction : public KernelAction
{
public:
    // Stores the connection, then finds it in the list; inIndex, when it names that connection, spares
    // the search.
    void Init(GUIConnectionManager* inConnectionManager, int32_t inSource, int32_t inSourcePort, int32_t inTag,
              int32_t inDestination, int32_t inDestinationPort, int32_t inIndex = -1);
    void ResolveConnection() override;
    void ApplySideEffects() override {}
    int32_t GetUnit() override { return 13; }
    int32_t GetConnectionIndex() const { return mConnectionIndex; }
    // An action that outlives the slot's connection parameters finds its connection by key at every
    // change, so a list that changed meanwhile never leads it to another connection.
    void SetFindByKey(bool inFindByKey) { mFindByKey = inFindByKey; }

protected:
    // With the integrity check on, the index must still name the connection.
    void CheckIndex();
    bool HasConnection();

    GUIConnectionManager* mConnectionManager = nullptr;
    int32_t mSourceModuleId = -1;
    int32_t mSourceOuputPort = -1;
    int32_t mTag = -1;
    int32_t mDestModuleId = -1;
    int32_t mDestInputPort = -1;
    int32_t mConnectionIndex = -1;
    bool mFindByKey = false;
};

class ActionSetConnectionAmount : public ConnectionAction
{
public:
    // 0..16256 maps onto min..max (-16256..16256 unless set).
    void SetValue(bool inFromIO, int16_t inValue, bool inNoStore) override;
    int16_t GetValue() override;
    int16_t ReadBackOf(int16_t inValue) override;
    SoftSingle GetPhysicalValue() override;
    virtual void SetAmountRange(int16_t inMin, int16_t inMax);

private:
    int16_t StoredAmount();
    int16_t AmountOf(int16_t inValue) const;
    int16_t ValueOfAmount(int16_t inAmount) const;

    int16_t mAmountMin = -MAX_PARAMETER_VALUE;
    int16_t mAmountMax = MAX_PARAMETER_VALUE;
};

class ActionSetConnectionPolarity : public ConnectionAction
{
public:
    void SetValue(bool inFromIO, int16_t inValue, bool inNoStore) override;
    int16_t GetValue() override;
    SoftSingle GetPhysicalValue() override;
};

}  // namespace UC
