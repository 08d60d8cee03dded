// The connection pages under test: the screen frame with slot 1 holding the default program plus
// Oscillator 1, Filter 1 and Envelope 1, and the DSP link recorded.
#pragma once

#include <string>
#include <vector>

#include "HighLevel/CKalvexConnectionDialog.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "HighLevel/GUIConnectionManager.h"
#include "LowLevel/CPopupMenu.h"
#include "tests/HighLevel/DspMessageRecorder.h"
#include "tests/HighLevel/ScreenFrameFixture.h"

namespace UC {
namespace ConnectionPageTest {

constexpr int32_t kOsc1 = 1;
constexpr int32_t kFilter1 = 10;
constexpr int32_t kEnv1 = 14;
constexpr int32_t kVca1 = 22;
constexpr int32_t kMonoLfo1 = 53;

// The two ends of a connection.
struct Ends
{
    int32_t source, sourcePort, destination, destinationPort;
};

class ConnectionPageFixture : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        SetDspLinkSender(&mDsp);
        mAutoConnect = CGlobalSettings::GetSystemParameter(0, 8);
        CGlobalSettings::SetSystemParameter(0, 8, 0);
        CPresetManager::sCurrentSlot = 1;
        CProgramPreset& program = Program();
        program.LoadProgramFile(nullptr, 0, false, false);
        program.RecountVoiceModules();
        for (int32_t module : {kOsc1, kFilter1, kEnv1})
            program.AddModule(module, 0, -1, -1);
        mDsp.mSent.clear();
    }
    void TearDown() override
    {
        Program().ResetProgram(false);
        CGlobalSettings::SetSystemParameter(0, 8, mAutoConnect);
        SetDspLinkSender(nullptr);
        ScreenFrameFixture::TearDown();
    }

    static UIParameterManager* Manager() { return UIParameterManager::GetInstance(); }
    static CProgramPreset& Program() { return *CPresetManager::GetProgram(1); }
    static GUIConnectionManager& Connections() { return Program().GetConnections(); }
    static int32_t Connect(int32_t inSource, int32_t inSourcePort, int32_t inDestination, int32_t inDestinationPort,
                           uint16_t inAmount = 1000)
    {
        return Connections().CreateConnection(inSource, inSourcePort, 0, inDestination, inDestinationPort, inAmount, 0,
                                              1);
    }
    // The first display has to be done for the value popup to show a message.
    static void EnableMessages()
    {
        CGlobalSettings::SetOwnerName("Tester");
        if (!Pages()->IsFirstDisplayDone())
            Pages()->ShowPage();
    }
    static std::string Message() { return ValueDisplayerDialog::GetInstance()->GetCaptionText(); }

    static std::vector<std::string> ItemsOf(CPopupMenu* inPopup)
    {
        std::vector<std::string> items;
        for (int32_t i = 0; i < inPopup->GetItemCount(); ++i)
            items.push_back(std::string(inPopup->GetItem(i)->enabled ? "" : "~") + inPopup->GetItemText(i));
        return items;
    }
    // The kinds of the DSP messages sent since the last look: 0x8F ADD_CONNECTION, 0x10 REMOVE_CONNECTION.
    std::vector<uint8_t> SentCodes()
    {
        std::vector<uint8_t> codes;
        for (const auto& sent : mDsp.mSent)
            codes.push_back(sent.bytes[0]);
        mDsp.mSent.clear();
        return codes;
    }

    // A product connection page of a module, laid out and open as a popup at (inX, inY).
    CKalvexConnectionDialog* OpenPage(int32_t inModule, int16_t inX = 0, int16_t inY = 18)
    {
        CKalvexConnectionDialog* page = Make<CKalvexConnectionDialog>();
        page->SetPosition(Point{inX, inY});
        page->SetModule(inModule);
        page->Rebuild();
        page->OpenPopupWithMargin();
        return page;
    }
    // Presses row n's connection text: the main popup opens under it.
    static CPopupMenu* PressRow(CConnectionDialog* inPage, int32_t inRow)
    {
        inPage->SetFocus(static_cast<int8_t>(3 * inRow), false);
        inPage->SelectGraphic(static_cast<int8_t>(3 * inRow));
        return inPage->GetPopup(CConnectionDialog::kMainMenu);
    }
    // Moves a popup's selection down onto the item with the text and selects it with Enter.
    static void Choose(CPopupMenu* inPopup, const std::string& inText)
    {
        int32_t index = -1;
        for (int32_t i = 0; i < inPopup->GetItemCount(); ++i)
            if (inText == inPopup->GetItemText(i))
                index = i;
        ASSERT_GE(index, 0) << inText << " is not in menu " << inPopup->GetMenuId();
        for (int32_t steps = 0; steps < 60 && inPopup->GetSelectedIndex() != index; ++steps)
            inPopup->HandleEvent(205, 1);
        ASSERT_EQ(index, inPopup->GetSelectedIndex()) << inText;
        inPopup->HandleEvent(190, 1);
    }
    // Row n adds (or, with a connection item, replaces) through the popups: the main item, then the
    // module, then the port.
    static void AddThroughPopups(CConnectionDialog* inPage, int32_t inRow, const std::string& inModule,
                                 const std::string& inPort)
    {
        Choose(PressRow(inPage, inRow), "Add Connection");
        Choose(inPage->GetPopup(CConnectionDialog::kModuleMenu), inModule);
        Choose(inPage->GetPopup(CConnectionDialog::kPortMenu), inPort);
    }
    // The ends of every connection of slot 1, in list order.
    static std::vector<Ends> AllConnections()
    {
        std::vector<Ends> all;
        for (int32_t i = 0; i < Connections().GetConnectionsNumber(); ++i) {
            const ConnectionDescriptor& c = Connections().GetConnection(i);
            all.push_back({c.GetOutputModuleId(), c.GetOutputPort(), c.GetInputModuleId(), c.GetInputPort()});
        }
        return all;
    }
    static int32_t AmountOf(const Ends& inEnds)
    {
        const int32_t index =
            Connections().GetConnectionIndex(inEnds.source, inEnds.sourcePort, 0, inEnds.destination, inEnds.destinationPort);
        return index >= 0 ? Connections().GetConnection(index).GetAmount() : -1;
    }

    DspMessageRecorder mDsp;
    int16_t mAutoConnect = 0;
};

}  // namespace ConnectionPageTest
}  // namespace UC
