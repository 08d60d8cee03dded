// The screen frame under test: the draw engine on the frame-buffer double, the parameter model over
// the four slots, and a low-level I/O manager whose panel-link ring shows the LED messages. Each test
// starts from the preset state and the group pages of a fresh start, whatever ran before it.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardController.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "tests/LowLevel/WidgetTestFixture.h"
#include "tests/Support/RuntimeReset.h"

namespace UC {
namespace FrameTest {

class ScreenFrameFixture : public WidgetTest::WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        TestSupport::ReleaseLeftoverPages();
        CGlobalSettings::mStartupLoadDone = 1;
        CGlobalSettings::mLoadDone = 1;
        UIParameterManager::GetInstance()->ClearForNewRun();
        CProgramPreset* programs[TOTAL_SLICE_NUMBER];
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
            programs[slot] = CPresetManager::GetProgram(slot + 1);
        UIParameterManager::GetInstance()->Init(programs);
        mSavedManager = gLowLevelIOMgr;
        mManager.reset(new LowLevelIOMgr());
        gLowLevelIOMgr = mManager.get();
        CGlobalSettings::SetLowLevelIOMgr(mManager.get());
        ResetPresetState();
        Pages()->InitPages();
        TestSupport::ResetGroupPages();
    }
    void TearDown() override
    {
        TestSupport::ReleaseLeftoverPages();
        PageManager::OnPopupClosed(6, 0, Pages());
        gLowLevelIOMgr = mSavedManager;
        CGlobalSettings::SetLowLevelIOMgr(mSavedManager);
        mManager.reset();
        UIParameterManager::GetInstance()->ClearForNewRun();
        // No connection a page made or a program brought stays for tests without the frame.
        for (int32_t slot = 1; slot <= TOTAL_SLICE_NUMBER; ++slot)
            CPresetManager::GetProgram(slot)->GetConnections().Reset();
        CPresetManager::sCurrentMode = 0;
        WidgetFixture::TearDown();
    }

    static PageManager* Pages() { return PageManager::GetInstance(); }
    static LedMgr* Leds() { return LedMgr::GetInstance(); }

    // The four programs' headers and numbers as built (what the preset bar and the info pages draw),
    // every slot on the product's own template, an empty current multi (every slot holds a program, as
    // a load reads it), program mode on slot 1 and preset 1, and no full access.
    static void ResetPresetState()
    {
        for (int32_t slot = 1; slot <= TOTAL_SLICE_NUMBER; ++slot) {
            CPresetManager::GetProgram(slot)->GetProgramInfo() = ProgramInfo{};
            CPresetManager::GetProgram(slot)->SetProgramNumber(-1);
            TemplateManager::GetInstance().SetLayerTemplate(static_cast<uint32_t>(slot - 1), SYNTH_TYPE_KALVEX);
        }
        std::memset(&CPresetManager::GetCurrentMulti(), 0, sizeof(CurrentMultiRecord));
        CPresetManager::sCurrentMode = 0;
        CPresetManager::sCurrentSlot = 1;
        CPresetManager::sCurrentPresetNumber = 1;
        CPresetManager::sPendingPresetNumber = -1;
        CPresetManager::sLoadInProgress = 0;
        HardController::HoldProgramBindings(false);
        gFullAccess = 0;
    }

    // The LED bank messages posted to the panel link since the last call.
    std::vector<std::vector<uint8_t>> PanelMessages()
    {
        std::vector<std::vector<uint8_t>> messages;
        IOMessageRing& ring = mManager->GetRing(IODRIVER_UIHW_LINK);
        int link = 0;
        const uint8_t* data = nullptr;
        int length = 0;
        bool scheduled = false;
        while (ring.PeekData(&link, &data, &length, &scheduled) == 0) {
            messages.emplace_back(data, data + length);
            ring.Pop();
        }
        return messages;
    }

    // A press and release of a panel key as the page manager gets them.
    static void Press(uint8_t inControlId)
    {
        Pages()->UIThreadProcessControl(inControlId, 1);
        Pages()->UIThreadProcessControl(inControlId, 0);
    }

    std::unique_ptr<LowLevelIOMgr> mManager;
    LowLevelIOMgr* mSavedManager = nullptr;
};

}  // namespace FrameTest
}  // namespace UC
