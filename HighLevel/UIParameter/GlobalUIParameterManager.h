// The stores of parameters keyed by (module id, parameter index), one per address space.
#pragma once

#include <cstdint>
#include <vector>

#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CProgramPreset;
class KalvexUIParameter;

class GlobalUIParameterManager
{
public:
    explicit GlobalUIParameterManager(int32_t inMaxUIParameterNumber);
    virtual ~GlobalUIParameterManager();
    GlobalUIParameterManager(const GlobalUIParameterManager&) = delete;
    GlobalUIParameterManager& operator=(const GlobalUIParameterManager&) = delete;

    // The first parameter of that index in the module's list; null (reported for a bad module) when none.
    virtual UIParameter* Find(int32_t inModuleId, int32_t inParameterId);
    // Find of the indices inFirstId .. inFirstId + inCount - 1 in one pass over the module's list:
    // outParameters[i] becomes the parameter of index inFirstId + i, null when there is none.
    void FindRun(int32_t inModuleId, int32_t inFirstId, int32_t inCount, UIParameter** outParameters);
    // Reports "ui_parameter == NULL" when the address holds one already, and inserts behind it anyway.
    virtual void Add(int32_t inModuleId, int32_t inParameterId, UIParameter* inParameter);
    // Unlinks the first node of that index; the parameter itself stays.
    virtual void Remove(int32_t inModuleId, int32_t inParameterId);
    virtual UIParameter* CreateConnectionParameter(int32_t inTarget, int32_t inSource, int32_t inOutput, int32_t inTag,
                                                   int32_t inDestination, int32_t inInput, int32_t inKind);
    virtual UIParameter* FindConnectionParameter(int32_t inTarget, int32_t inSource, int32_t inOutput, int32_t inTag,
                                                 int32_t inDestination, int32_t inInput, int32_t inKind);
    virtual void DeleteAll();
    // Destroys every parameter of the module (each tells its listeners first); the list becomes empty.
    virtual void DeleteModuleParameters(int32_t inModuleId);
    virtual void Insert(int32_t inModuleId, int32_t inParameterId, UIParameter* inParameter);
    virtual int32_t ModuleIdToIndex(int32_t inModuleId) const { return inModuleId; }
    virtual int32_t IndexToModuleId(int32_t inIndex) const { return inIndex; }

    void InitModuleRanges(int32_t inModuleId);
    void InitAllRanges();
    void NotifyModule(int32_t inModuleId);
    void NotifyAll();
    // The first parameter after inCurrent (from the start when null) whose address is assignable.
    UIParameter* GetNextAssignable(int32_t inTarget, int32_t inModuleId, UIParameter* inCurrent);
    // The existing parameter gets the range; a missing one is created with an ActionSetParameter.
    KalvexUIParameter* CreateOrUpdateParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId,
                                               bool inCustomRange, int16_t inMin, int16_t inMax);

    int32_t GetMaxUIParameterNumber() const { return mMaxUIParameterNumber; }
    // The parameters of a module in creation order.
    std::vector<UIParameter*> GetModuleParameters(int32_t inModuleId);
    int32_t GetModuleParameterCount(int32_t inModuleId);
    // Room for inCount parameters of the module, so that creating them grows its list once.
    void ReserveModuleParameters(int32_t inModuleId, int32_t inCount);

private:
    struct Node
    {
        int32_t mParameterId;
        UIParameter* mParameter;
    };
    std::vector<Node>* ListOf(int32_t inModuleId);

    int32_t mMaxUIParameterNumber;
    std::vector<std::vector<Node>> mLists;
};

// Modules 0..79 of one program slot.
class ProgramUIParameterManager : public GlobalUIParameterManager
{
public:
    explicit ProgramUIParameterManager(CProgramPreset* inProgram);
    CProgramPreset* GetProgram() const { return mProgram; }
    UIParameter* CreateConnectionParameter(int32_t inTarget, int32_t inSource, int32_t inOutput, int32_t inTag,
                                           int32_t inDestination, int32_t inInput, int32_t inKind) override;
    UIParameter* FindConnectionParameter(int32_t inTarget, int32_t inSource, int32_t inOutput, int32_t inTag,
                                         int32_t inDestination, int32_t inInput, int32_t inKind) override;
    // The parameter of that kind of connection inIndex of the slot's list, which the caller knows the
    // manager lacks: neither its key nor the connection is looked up.
    UIParameter* AddConnectionParameter(int32_t inTarget, int32_t inIndex, int32_t inKind);

private:
    UIParameter* MakeConnectionParameter(int32_t inTarget, int32_t inSource, int32_t inOutput, int32_t inTag,
                                         int32_t inDestination, int32_t inInput, int32_t inKind, int32_t inIndex);

    CProgramPreset* mProgram;
};

// The fake modules 94..99 of one program slot.
class MacroProgramUIParameterManager : public GlobalUIParameterManager
{
public:
    explicit MacroProgramUIParameterManager(int32_t inSlot);
    int32_t ModuleIdToIndex(int32_t inModuleId) const override { return inModuleId - 94; }
    int32_t IndexToModuleId(int32_t inIndex) const override { return inIndex + 94; }
    // Reports "macro_parameter != NULL" when there is none.
    UIParameter* FindMacroParameter(int32_t inModuleId, int32_t inParameterId);
    int32_t GetSlot() const { return mSlot; }

private:
    int32_t mSlot;
};

// The top-level modules 80..93.
class TopUIParameterManager : public GlobalUIParameterManager
{
public:
    TopUIParameterManager();
    int32_t ModuleIdToIndex(int32_t inModuleId) const override { return inModuleId - 80; }
    int32_t IndexToModuleId(int32_t inIndex) const override { return inIndex + 80; }
};

// The four settings kinds of the system target.
class SystemUIParameterManager : public GlobalUIParameterManager
{
public:
    SystemUIParameterManager();
};

}  // namespace UC
