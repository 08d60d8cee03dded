// The stores of parameters keyed by (module id, parameter index).
#include "HighLevel/UIParameter/GlobalUIParameterManager.h"
#include "HighLevel/UIParameter/ParameterValue.h"

#include <algorithm>

#include "HighLevel/Action/ActionSetConnectionAmount.h"
#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/UIParameter/KalvexUIParameter.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

// Stores parameters in one list of (parameter id, pointer) nodes per module, kept in insertion
// order. Lookups, inserts and removals take a module id and pass through ListOf, which turns it
// into a list index by a virtual mapping and refuses one out of range. The lists own what they
// hold: DeleteModuleParameters and the destructor release each parameter from the hard controllers
// and then delete it, while Remove only unlinks. The program manager also keeps connection
// parameters here, under one module id, with a key packed from the two ends and the kind in place
// of the parameter index.
GlobalUIParameterManager::GlobalUIParameterManager(int32_t inMaxUIParameterNumber)
    : mMaxUIParameterNumber(inMaxUIParameterNumber), mLists(static_cast<size_t>(inMaxUIParameterNumber))
{
}

GlobalUIParameterManager::~GlobalUIParameterManager()
{
    // The managers live for the whole run; a test that drops one drops its parameters with it.
    for (int32_t index = 0; index < mMaxUIParameterNumber; ++index) {
        // Walks the lists by raw index, because the overrides that map module ids in derived
        // classes no longer apply inside this destructor.
        for (Node& node : mLists[static_cast<size_t>(index)]) {
            // The release comes first, while the pointer still names a live object.
            HardControllerManager::GetInstance()->ReleaseParameter(node.mParameter);
            delete node.mParameter;
        }
    }
}

// The result points into mLists, whose outer size is fixed at construction, so it stays valid for
// the manager's life; iterators into the list itself do not survive an insert. Callers must handle
// null, which stands for a module id this manager does not cover.
std::vector<GlobalUIParameterManager::Node>* GlobalUIParameterManager::ListOf(int32_t inModuleId)
{
    // The mapping is virtual: in the top-level manager id 85 becomes 85 - 80 = 5, and id 79
    // becomes -1 and is refused below.
    const int32_t index = ModuleIdToIndex(inModuleId);
    if (!UC_ASSERT((index >= 0) && (index < mMaxUIParameterNumber))) {
        return nullptr;
    }
    return &mLists[static_cast<size_t>(index)];
}

UIParameter* GlobalUIParameterManager::Find(int32_t inModuleId, int32_t inParameterId)
{
    std::vector<Node>* list = ListOf(inModuleId);
    if (list == nullptr) {
        return nullptr;
    }
    // A linear scan that stops at the first match, so a second node with the same id stays hidden
    // until the first is removed.
    for (const Node& node : *list) {
        if (node.mParameterId == inParameterId) {
            return node.mParameter;
        }
    }
    return nullptr;
}

// The caller's array must have room for inCount pointers. All of them are nulled before the module
// is checked, so a bad module id also leaves a defined result.
void GlobalUIParameterManager::FindRun(int32_t inModuleId, int32_t inFirstId, int32_t inCount,
                                       UIParameter** outParameters)
{
    std::fill_n(outParameters, inCount, nullptr);
    std::vector<Node>* list = ListOf(inModuleId);
    if (list == nullptr) {
        return;
    }
    int32_t missing = inCount;
    for (const Node& node : *list) {
        // The offset in the run: with inFirstId 8 and inCount 4, a node of id 10 fills entry 2,
        // and one of id 12 gives 4 and is skipped.
        const int32_t i = node.mParameterId - inFirstId;
        // The null test keeps the first of two nodes with one id, as Find does. Without it a
        // duplicate would also lower the missing count twice and could end the pass with entries
        // unfilled.
        if (i >= 0 && i < inCount && outParameters[i] == nullptr) {
            outParameters[i] = node.mParameter;
            if (--missing == 0) {
                return;
            }
        }
    }
}

void GlobalUIParameterManager::Add(int32_t inModuleId, int32_t inParameterId, UIParameter* inParameter)
{
    const UIParameter* ui_parameter = Find(inModuleId, inParameterId);
    UC_ASSERT(ui_parameter == NULL);
    Insert(inModuleId, inParameterId, inParameter);
}

// Makes no check for duplicates; callers that need a unique address look it up first. Null
// parameters are dropped, so the loops over the lists can use node.mParameter without testing it.
// Once linked, the parameter is deleted by this manager unless Remove takes it out.
void GlobalUIParameterManager::Insert(int32_t inModuleId, int32_t inParameterId, UIParameter* inParameter)
{
    std::vector<Node>* list = ListOf(inModuleId);
    if (list != nullptr && inParameter != nullptr) {
        list->push_back(Node{inParameterId, inParameter});
    }
}

void GlobalUIParameterManager::Remove(int32_t inModuleId, int32_t inParameterId)
{
    std::vector<Node>* list = ListOf(inModuleId);
    if (list == nullptr) {
        return;
    }
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->mParameterId == inParameterId) {
            // Erasing invalidates the iterator, hence the immediate return. From here on the
            // manager no longer deletes the parameter, and a later node with the same id becomes
            // the one Find returns.
            list->erase(it);
            return;
        }
    }
}

// The base manager has no connections, so this and FindConnectionParameter answer null;
// ProgramUIParameterManager overrides both.
UIParameter* GlobalUIParameterManager::CreateConnectionParameter(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                                 int32_t)
{
    return nullptr;
}

UIParameter* GlobalUIParameterManager::FindConnectionParameter(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                               int32_t)
{
    return nullptr;
}

void GlobalUIParameterManager::DeleteAll()
{
    for (int32_t index = 0; index < mMaxUIParameterNumber; ++index) {
        // DeleteModuleParameters takes a module id and maps it back, so the index must be
        // converted first: index 0 of the macro manager is module 94.
        DeleteModuleParameters(IndexToModuleId(index));
    }
}

void GlobalUIParameterManager::DeleteModuleParameters(int32_t inModuleId)
{
    std::vector<Node>* list = ListOf(inModuleId);
    if (list == nullptr) {
        return;
    }
    // Unlinked first: a listener told of the end of one may look up the others.
    std::vector<Node> nodes;
    // The swap hands over the storage as well, so the module's list is left without capacity and
    // an earlier ReserveModuleParameters no longer counts.
    nodes.swap(*list);
    for (Node& node : nodes) {
        // No controller keeps using it on the IO thread.
        HardControllerManager::GetInstance()->ReleaseParameter(node.mParameter);
        delete node.mParameter;
    }
}

// Returns a copy of the pointers, which a caller can walk while the module's list changes. The
// parameters still belong to the manager, and a bad module id gives an empty vector.
std::vector<UIParameter*> GlobalUIParameterManager::GetModuleParameters(int32_t inModuleId)
{
    std::vector<UIParameter*> parameters;
    std::vector<Node>* list = ListOf(inModuleId);
    if (list != nullptr) {
        for (const Node& node : *list) {
            parameters.push_back(node.mParameter);
        }
    }
    return parameters;
}

int32_t GlobalUIParameterManager::GetModuleParameterCount(int32_t inModuleId)
{
    const std::vector<Node>* list = ListOf(inModuleId);
    return list != nullptr ? static_cast<int32_t>(list->size()) : 0;
}

void GlobalUIParameterManager::ReserveModuleParameters(int32_t inModuleId, int32_t inCount)
{
    if (std::vector<Node>* list = ListOf(inModuleId)) {
        // reserve takes a total, not an increase: a list of 10 with inCount 20 asks for 30. A
        // negative count is taken as 0, since the cast to size_t would turn it into a huge number.
        list->reserve(list->size() + static_cast<size_t>(inCount > 0 ? inCount : 0));
    }
}

void GlobalUIParameterManager::InitModuleRanges(int32_t inModuleId)
{
    // The module's own list, not a copy of it: a load runs this for every module of every slot.
    const std::vector<Node>* list = ListOf(inModuleId);
    if (list == nullptr) {
        return;
    }
    // InitRange must not add or remove parameters of this module, as that would invalidate this
    // iteration.
    for (const Node& node : *list) {
        node.mParameter->InitRange();
    }
}

void GlobalUIParameterManager::InitAllRanges()
{
    for (int32_t index = 0; index < mMaxUIParameterNumber; ++index) {
        InitModuleRanges(IndexToModuleId(index));
    }
}

void GlobalUIParameterManager::NotifyModule(int32_t inModuleId)
{
    // Works on a copy, unlike InitModuleRanges, because listeners run here and may insert or
    // remove parameters. The copy does not keep a parameter alive, so a listener must not delete
    // one that is still waiting its turn.
    for (UIParameter* parameter : GetModuleParameters(inModuleId)) {
        parameter->NotifyListeners();
    }
}

void GlobalUIParameterManager::NotifyAll()
{
    for (int32_t index = 0; index < mMaxUIParameterNumber; ++index) {
        NotifyModule(IndexToModuleId(index));
    }
}

// Returns null after the last assignable parameter, and also when inCurrent is not in the list; a
// caller that wants to cycle starts again with null.
UIParameter* GlobalUIParameterManager::GetNextAssignable(int32_t inTarget, int32_t inModuleId, UIParameter* inCurrent)
{
    std::vector<Node>* list = ListOf(inModuleId);
    if (list == nullptr) {
        return nullptr;
    }
    bool passed = inCurrent == nullptr;
    for (const Node& node : *list) {
        if (!passed) {
            // The node that matches is itself skipped by the continue. In a list A, B, C where B
            // is not assignable, starting from A gives C.
            passed = node.mParameter == inCurrent;
            continue;
        }
        if (CPresetManager::IsParameterEnabled(inTarget, inModuleId, node.mParameterId)) {
            return node.mParameter;
        }
    }
    return nullptr;
}

KalvexUIParameter* GlobalUIParameterManager::CreateOrUpdateParameter(int32_t inTarget, int32_t inModuleId,
                                                                     int32_t inParameterId, bool inCustomRange,
                                                                     int16_t inMin, int16_t inMax)
{
    const int16_t min = inCustomRange ? inMin : 0;
    const int16_t max = inCustomRange ? inMax : MAX_PARAMETER_VALUE;
    // An existing parameter keeps its kernel action; only its range and range flag change.
    if (UIParameter* existing = Find(inModuleId, inParameterId)) {
        existing->SetMax(max);
        existing->SetMin(min);
        existing->SetHasCustomRange(inCustomRange);
        // Gives null when the parameter stored at this address is not a KalvexUIParameter, even
        // though its range has just been updated.
        return dynamic_cast<KalvexUIParameter*>(existing);
    }
    KalvexUIParameter* parameter = new KalvexUIParameter(static_cast<int8_t>(inTarget), static_cast<int8_t>(inModuleId),
                                                         inParameterId, inCustomRange, min, max);
    Insert(inModuleId, inParameterId, parameter);
    ActionSetParameter* action = new ActionSetParameter();
    // The action gets its address before the parameter receives it.
    action->Init(inTarget, inModuleId, inParameterId);
    parameter->SetMainKernelAction(action);
    return parameter;
}

// The program is borrowed, not owned. It may be null, and then no connection parameter can be
// made.
ProgramUIParameterManager::ProgramUIParameterManager(CProgramPreset* inProgram)
    : GlobalUIParameterManager(80), mProgram(inProgram)
{
}

UIParameter* ProgramUIParameterManager::CreateConnectionParameter(int32_t inTarget, int32_t inSource, int32_t inOutput,
                                                                  int32_t inTag, int32_t inDestination,
                                                                  int32_t inInput, int32_t inKind)
{
    // Null here also means that the parameter exists already; FindConnectionParameter is the way
    // to get it.
    if (Find(MODULE_ID_CONNECTIONS, MakeConnectionKey(inSource, inOutput, inTag, inDestination, inInput, inKind)) !=
        nullptr) {
        return nullptr;
    }
    // No list position is known on this path, so the action gets -1 instead of an index.
    return MakeConnectionParameter(inTarget, inSource, inOutput, inTag, inDestination, inInput, inKind, -1);
}

UIParameter* ProgramUIParameterManager::AddConnectionParameter(int32_t inTarget, int32_t inIndex, int32_t inKind)
{
    const GUIConnectionManager* connections = mProgram != nullptr ? &mProgram->GetConnections() : nullptr;
    if (connections == nullptr || inIndex < 0 || inIndex >= connections->GetConnectionsNumber()) {
        return nullptr;
    }
    const ConnectionDescriptor& connection = connections->GetConnection(inIndex);
    // The ends are read from the connection itself, so the key matches the one
    // FindConnectionParameter builds from the same ends. A duplicate key is not detected here.
    return MakeConnectionParameter(inTarget, connection.GetOutputModuleId(), connection.GetOutputPort(),
                                   connection.GetTag(), connection.GetInputModuleId(), connection.GetInputPort(),
                                   inKind, inIndex);
}

UIParameter* ProgramUIParameterManager::MakeConnectionParameter(int32_t inTarget, int32_t inSource, int32_t inOutput,
                                                                int32_t inTag, int32_t inDestination, int32_t inInput,
                                                                int32_t inKind, int32_t inIndex)
{
    // Refuses an unknown kind before anything is allocated or linked.
    if (mProgram == nullptr || (inKind != CONNECTION_KEY_AMOUNT && inKind != CONNECTION_KEY_POLARITY)) {
        return nullptr;
    }
    const int32_t key = MakeConnectionKey(inSource, inOutput, inTag, inDestination, inInput, inKind);
    const bool polarity = inKind == CONNECTION_KEY_POLARITY;
    // Polarity is a custom range of 0..1, while an amount has the full standard range.
    // KalvexUIParameter::InitRange relies on this flag to recognise a polarity and give it its two
    // texts.
    KalvexUIParameter* parameter = new KalvexUIParameter(static_cast<int8_t>(inTarget), MODULE_ID_CONNECTIONS, key,
                                                         polarity, 0, polarity ? 1 : MAX_PARAMETER_VALUE);
    Insert(MODULE_ID_CONNECTIONS, key, parameter);
    // The cast gives both branches of the conditional the common base type; the two action classes
    // would not convert to each other.
    ConnectionAction* action = polarity ? static_cast<ConnectionAction*>(new ActionSetConnectionPolarity())
                                        : new ActionSetConnectionAmount();
    action->Init(&mProgram->GetConnections(), inSource, inOutput, inTag, inDestination, inInput, inIndex);
    parameter->SetMainKernelAction(action);
    if (!polarity) {
        parameter->SetBipolar(true);
    }
    return parameter;
}

// The target is ignored: the manager serves a single program and the key does not contain it.
UIParameter* ProgramUIParameterManager::FindConnectionParameter(int32_t, int32_t inSource, int32_t inOutput,
                                                                int32_t inTag, int32_t inDestination, int32_t inInput,
                                                                int32_t inKind)
{
    return Find(MODULE_ID_CONNECTIONS, MakeConnectionKey(inSource, inOutput, inTag, inDestination, inInput, inKind));
}

// Six lists for ids 94..99: the mapping subtracts 94, so 99 lands in the last one, index 5.
MacroProgramUIParameterManager::MacroProgramUIParameterManager(int32_t inSlot)
    : GlobalUIParameterManager(6), mSlot(inSlot)
{
}

UIParameter* MacroProgramUIParameterManager::FindMacroParameter(int32_t inModuleId, int32_t inParameterId)
{
    UIParameter* macro_parameter = Find(inModuleId, inParameterId);
    // Only reports; a missing parameter still comes back as null.
    UC_ASSERT(macro_parameter != NULL);
    return macro_parameter;
}

// Fourteen lists: module 80 maps to index 0 and module 93 to index 13.
TopUIParameterManager::TopUIParameterManager() : GlobalUIParameterManager(14) {}

// Keeps the base mapping, so its module ids are the indices 0..3 themselves.
SystemUIParameterManager::SystemUIParameterManager() : GlobalUIParameterManager(4) {}

}  // namespace UC
