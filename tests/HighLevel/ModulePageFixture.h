// The product's module pages under test: voices of chosen modules in a slot, the registry's page of
// a module bound as the rack opens it, the (target, module, index) each control shows, parameter
// changes as the parameter model reports them, and an owner that records the moves handed to it.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "HighLevel/CModulePage.h"
#include "HighLevel/ModuleDialogs.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/SimpleGraphicControl.h"
#include "tests/HighLevel/DiagramFixture.h"

namespace UC {
namespace ModulePageTest {

// The (target, module, index) a control shows; (-1, -1, -1) when it shows none.
using Bound = std::tuple<int32_t, int32_t, int32_t>;
constexpr int32_t kNone = -1;

// An owner that counts the moves a page hands on past its edge.
class RecordingOwner : public CDialog
{
public:
    void MoveUp() override { mMoves += "U"; }
    void MoveDown() override { mMoves += "D"; }
    void MoveLeft() override { mMoves += "L"; }
    void MoveRight() override { mMoves += "R"; }
    std::string mMoves;
};

class ModulePageFixture : public FrameTest::DiagramFixture
{
protected:
    void TearDown() override
    {
        for (CModulePage* page : mOpened) {
            page->SetOwner(nullptr);
            page->SetFocus(CDialog::kNoFocus, true);
            page->SetActive(false);
            page->SetPosition(Point{0, 0});
        }
        FrameTest::DiagramFixture::TearDown();
    }

    // A voice of these product modules in the slot, its parameters built.
    void LoadModules(const std::vector<int32_t>& inIds, int32_t inSlot = 1)
    {
        std::vector<DiagramPrograms::Module> modules;
        for (int32_t id : inIds)
            modules.push_back({id, 0});
        LoadModules(modules, inSlot);
    }
    // The same with the family of each module given.
    void LoadModules(const std::vector<DiagramPrograms::Module>& inModules, int32_t inSlot = 1)
    {
        DiagramPrograms::Voice voice;
        voice.mModules = inModules;
        DiagramPrograms::Build(Program(inSlot), voice);
        UIParameterManager::GetInstance()->InitSlotParameters(inSlot);
        UIParameterManager::GetInstance()->InitSlotRanges(inSlot - 1);
        mLink.mSent.clear();
    }

    // The registry's page of a module of the product, bound and entered as the rack opens it.
    template <class Page>
    Page* Open(int32_t inModuleId, int32_t inSynthType = 0)
    {
        int32_t instance = 0;
        Page* page = dynamic_cast<Page*>(GetModuleDialog(inModuleId, inSynthType, &instance));
        if (page == nullptr)
            return nullptr;
        // The registry's pages live for the whole run: one that an earlier test opened as a popup
        // keeps that mark, and a popup hands no move to an owner. Opened once as a page, undrawn,
        // it loses the mark.
        if (page->IsPopupOpened()) {
            page->OpenPage(kPlanNoDraw);
            PlanManager::GetInstance()->ClosePlan(page);
        }
        page->SetModule(inModuleId);
        page->SetInstanceNumber(static_cast<uint8_t>(instance));
        page->EnterDialog();
        page->SetOwner(&mOwner);
        mOwner.mMoves.clear();
        mOpened.push_back(page);
        return page;
    }

    static UIParameter* Parameter(int32_t inModule, int32_t inIndex, int32_t inSlot = 1)
    {
        return UIParameterManager::GetInstance()->GetUIParameter(inSlot, inModule, inIndex);
    }
    // A change of the stored value, told to the listeners as the parameter model tells them.
    static void Change(int32_t inModule, int32_t inIndex, int16_t inValue, int32_t inSlot = 1)
    {
        UIParameter* parameter = Parameter(inModule, inIndex, inSlot);
        ASSERT_NE(nullptr, parameter) << inModule << "/" << inIndex;
        parameter->SetValue(inValue, 0, 0, false);
        parameter->Refresh(false, 0);
    }
    static Bound BoundOf(SimpleGraphicControl* inControl)
    {
        UIParameter* p = inControl != nullptr ? inControl->GetUIParameter() : nullptr;
        return p != nullptr ? Bound{p->GetTarget(), p->GetModuleId(), p->GetParameterId()} : Bound{kNone, kNone, kNone};
    }
    // What each navigation index shows, in navigation order.
    static std::vector<Bound> Bindings(const CModulePage& inPage)
    {
        std::vector<Bound> bound;
        for (int32_t i = 0; i < inPage.GetNavigableCount(); ++i)
            bound.push_back(BoundOf(inPage.GetControl(i)));
        return bound;
    }
    static std::vector<bool> Enabled(const CModulePage& inPage)
    {
        std::vector<bool> enabled;
        for (int32_t i = 0; i < inPage.GetNavigableCount(); ++i)
            enabled.push_back(static_cast<CGraphic*>(inPage.GetControl(i))->IsEnabled());
        return enabled;
    }
    // Where a move from a focused control lands: its index, or -1 when it was handed to the owner.
    int32_t MoveFrom(CModulePage& ioPage, int8_t inFrom, NavDirection inDirection)
    {
        ioPage.SetFocus(inFrom, true);
        EXPECT_EQ(inFrom, ioPage.GetFocus()) << "focus on " << int(inFrom);
        mOwner.mMoves.clear();
        ioPage.Navigate(inDirection);
        if (!mOwner.mMoves.empty()) {
            EXPECT_EQ(inFrom, ioPage.GetFocus()) << "a move handed on keeps the focus";
            return -1;
        }
        return ioPage.GetFocus();
    }

    static Colour Pixel(int inX, int inY) { return DisplayTest::FrameBufferMemory()[inY * kScreenWidth + inX] & 0x7FFF; }
    // The page drawn alone at a screen position, as the container would place it.
    static void DrawAt(CModulePage& ioPage, int16_t inX, int16_t inY)
    {
        ioPage.SetPosition(Point{inX, inY});
        ioPage.Show();
        ioPage.SetActive(true);
        ioPage.Draw();
    }

    RecordingOwner mOwner;
    std::vector<CModulePage*> mOpened;
};

}  // namespace ModulePageTest
}  // namespace UC
