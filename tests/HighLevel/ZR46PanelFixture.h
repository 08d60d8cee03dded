// The ZR46 rack panel, its mini panels and zoom pages over the screen frame, with ZR46 programs in the
// slots, the DSP link recorded and the console captured on demand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/Template/ZR46/CZR46Dialog.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/SimpleGraphicControl.h"
#include "tests/HighLevel/DiagramFixture.h"
#include "tests/HighLevel/ZR46Programs.h"

namespace UC {
namespace FrameTest {

// What a control is bound to: (target, module, parameter index), or the connection key of an amount.
struct Binding
{
    int32_t mTarget;
    int32_t mModule;
    int32_t mIndex;
    bool operator==(const Binding& o) const
    {
        return std::tie(mTarget, mModule, mIndex) == std::tie(o.mTarget, o.mModule, o.mIndex);
    }
};
inline std::ostream& operator<<(std::ostream& out, const Binding& b)
{
    return out << "(" << b.mTarget << ", " << b.mModule << ", " << b.mIndex << ")";
}
constexpr Binding kUnbound{-1, -1, -1};

class ZR46PanelFixture : public DiagramFixture
{
protected:
    // Registry entries of the ZR46 pages.
    enum : int32_t { kMatrix = 33, kVco, kVcf, kVca, kTouch1, kTouch2, kRingMod, kSubOsc, kFeet, kMix, kKbdCtrl,
                     kPorta, kPreset };

    void SetUp() override
    {
        DiagramFixture::SetUp();
        CreateModuleDialogs();
    }
    void TearDown() override
    {
        CloseAllPopups();
        // The rack lives for the run: the next test's first showing highlights MOD SELECT again.
        Rack()->SetFocus(0, true);
        CPresetManager::sCurrentMode = 0;
        CPresetManager::sCurrentSlot = 1;
        for (uint32_t layer = 0; layer < 4; ++layer)
            TemplateManager::GetInstance().SetLayerTemplate(layer, 0);
        DiagramFixture::TearDown();
    }

    static CZR46Dialog* Rack()
    {
        return static_cast<CZR46Dialog*>(TemplateManager::GetInstance().GetTemplate(SYNTH_TYPE_ZR46)->GetRackDialog());
    }
    template <typename Page>
    static Page* PageAt(int32_t inEntry)
    {
        return dynamic_cast<Page*>(sModuleDialogs[inEntry]);
    }
    // ZR46 programs in the slots of the mask (bit 0 slot 1), brought up as a load; slot inCurrent current.
    void LoadZR46(uint32_t inSlots = 1, int32_t inCurrent = 1, const ZR46Programs::Link& inWithout = ZR46Programs::kNone)
    {
        CPresetManager::sCurrentMode = inCurrent == 1 && inSlots == 1 ? 0 : CPresetManager::kMultiMode;
        ZR46Programs::Load(inSlots, inWithout);
        CPresetManager::sCurrentSlot = inCurrent;
        mLink.mSent.clear();
    }
    static void MakeCurrent(int32_t inSlot) { CPresetManager::sCurrentSlot = inSlot; }
    // The RACK page of the current slot's template.
    static void ShowRack() { Pages()->SetPage(14); }
    // The zoom page of the highlighted mini panel, opened as the rack opens it.
    static void OpenFromRack(int8_t inIndex)
    {
        Rack()->SetFocus(inIndex, false);
        Key(190);
    }
    // A front-panel switch pressed and released, as the page manager and the plan manager get it.
    static void Key(uint8_t inControlId)
    {
        for (int16_t value : {1, 0}) {
            Pages()->UIThreadProcessControl(inControlId, value);
            PlanManager::GetInstance()->UIThreadProcessControl(inControlId, value);
        }
    }
    // The main encoder turned by inSteps.
    static void Turn(int16_t inSteps) { PlanManager::GetInstance()->UIThreadProcessControl(64, inSteps); }
    static void CloseAllPopups()
    {
        for (int32_t entry = kMatrix; entry <= kPreset; ++entry)
            if (sModuleDialogs[entry] != nullptr && sModuleDialogs[entry]->IsOpenPopup())
                sModuleDialogs[entry]->ClosePopup();
    }

    static Binding BindingOf(SimpleGraphicControl* inControl)
    {
        UIParameter* parameter = inControl != nullptr ? inControl->GetUIParameter() : nullptr;
        if (parameter == nullptr)
            return kUnbound;
        return Binding{parameter->GetTarget(), parameter->GetModuleId(), parameter->GetParameterId()};
    }
    static UIParameter* ParameterAt(int32_t inTarget, int32_t inModule, int32_t inIndex)
    {
        return UIParameterManager::GetInstance()->GetUIParameter(inTarget, inModule, inIndex);
    }
    static UIParameter* AmountAt(int32_t inTarget, const ZR46Programs::Link& inLink, int32_t inTag = 0)
    {
        return UIParameterManager::GetInstance()->GetConnectionUIParameter(inTarget, inLink.source, inLink.output, inTag,
                                                                           inLink.destination, inLink.input, 0);
    }
    // Runs the call and answers what it printed on the console (which the fixture captures).
    template <typename Call>
    static std::string Console(Call inCall)
    {
        const size_t before = WidgetTest::ConsoleLog::Read().size();
        inCall();
        return WidgetTest::ConsoleLog::Read().substr(before);
    }
    static int32_t Count(const std::string& inText, const std::string& inPart)
    {
        int32_t count = 0;
        for (size_t at = inText.find(inPart); at != std::string::npos; at = inText.find(inPart, at + 1))
            ++count;
        return count;
    }
};

}  // namespace FrameTest
}  // namespace UC
