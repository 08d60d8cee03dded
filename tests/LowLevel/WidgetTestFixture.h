// Shared pieces of the widget tests: counting graphics, a dialog built from a navigation table, assertion capture,
// and a fixture on the frame-buffer double that leaves the plane stack empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "HighLevel/Controllers/HardControllerManager.h"
#include "DisplayTestSupport.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {
namespace WidgetTest {

constexpr Colour kWhite = 0x7FFF;
constexpr Colour kRed = 0x7C00;
constexpr Colour kBlue = 0x001F;
constexpr Colour kGrey = 0x5AD6;

// A graphic that counts what is asked of it.
class CountingGraphic : public CGraphic
{
public:
    explicit CountingGraphic(Rect inBounds = Rect{0, 0, 10, 10}) { mBounds = inBounds; }
    void DrawContent() override { ++mDraws; }
    void Update() override { ++mUpdates; }

    int mDraws = 0;
    int mUpdates = 0;
};

// A dialog that counts its drawing and updates and records what its owner side hears.
class CountingDialog : public CDialog
{
public:
    explicit CountingDialog(Rect inBounds = Rect{0, 0, 100, 100}) { mBounds = inBounds; }
    void DrawContent() override
    {
        ++mDraws;
        CDialog::DrawContent();
    }
    void Update() override
    {
        ++mUpdates;
        CDialog::Update();
    }
    void EncoderTurn(int16_t inDelta) override
    {
        mEncoderTurns.push_back(inDelta);
        CDialog::EncoderTurn(inDelta);
    }
    void MoveRight() override
    {
        ++mMovesRight;
        CDialog::MoveRight();
    }
    bool HandleEditEvent(int32_t inControlId, int32_t inValue) override
    {
        mEditEvents.push_back(inControlId);
        (void)inValue;
        return true;
    }
    bool HandleEvent(int32_t inControlId, int32_t inValue) override
    {
        mEvents.push_back(inControlId);
        return CDialog::HandleEvent(inControlId, inValue);
    }
    bool IsPopupFlag() const { return mIsPopup != 0; }
    uint8_t GetRememberedFocus() const { return mRememberedFocus; }

    int mDraws = 0;
    int mUpdates = 0;
    int mMovesRight = 0;
    std::vector<int16_t> mEncoderTurns;
    std::vector<int32_t> mEvents;
    std::vector<int32_t> mEditEvents;
};

// Builds a dialog of count children side by side, each navigable, with the given neighbour rows.
inline void BuildNavigation(CDialog& ioDialog, const std::vector<NavigationRow>& inRows, uint8_t inWrap,
                            std::vector<CountingGraphic*>* outChildren = nullptr)
{
    ioDialog.InitNavigation(static_cast<uint8_t>(inRows.size()), inWrap);
    for (size_t i = 0; i < inRows.size(); ++i) {
        CountingGraphic* child = new CountingGraphic(Rect{0, 0, 12, 10});
        ioDialog.AddGraphicAt(static_cast<int16_t>(4 + 20 * i), 4, child);
        ioDialog.SetNavigation(static_cast<int8_t>(i), child, inRows[i]);
        if (outChildren != nullptr) {
            outChildren->push_back(child);
        }
    }
}

// A chain of count graphics: left and right step along it, up and down lead nowhere.
inline std::vector<NavigationRow> ChainRows(int inCount)
{
    std::vector<NavigationRow> rows;
    for (int i = 0; i < inCount; ++i) {
        rows.push_back(NavigationRow{static_cast<int8_t>(i - 1), static_cast<int8_t>(i + 1 < inCount ? i + 1 : -1),
                                     -1, -1});
    }
    return rows;
}

// The console of the test: captured from the fixture's start to its end, readable at any time.
class ConsoleLog
{
public:
    static void Start()
    {
        Text().clear();
        testing::internal::CaptureStdout();
    }
    static const std::string& Read()
    {
        fflush(stdout);
        Text() += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return Text();
    }
    static std::string Stop()
    {
        Read();
        fflush(stdout);
        testing::internal::GetCapturedStdout();
        return Text();
    }

private:
    static std::string& Text()
    {
        static std::string sText;
        return sText;
    }
};

// The assertion reports made while it lives: the program's (on the console) and the draw engine's.
class AssertCapture
{
public:
    AssertCapture() : mConsoleStart(ConsoleLog::Read().size()), mEngineStart(DisplayTest::ReportedAsserts().size()) {}
    bool Reported(const std::string& inCondition) const
    {
        if (ConsoleLog::Read().find("ASSERT: " + inCondition + "\n", mConsoleStart) != std::string::npos) {
            return true;
        }
        const auto& reports = DisplayTest::ReportedAsserts();
        for (size_t i = mEngineStart; i < reports.size(); ++i) {
            if (reports[i].text == inCondition) {
                return true;
            }
        }
        return false;
    }
    bool Nothing() const
    {
        return ConsoleLog::Read().find("ASSERT: ", mConsoleStart) == std::string::npos &&
               DisplayTest::ReportedAsserts().size() == mEngineStart;
    }

private:
    size_t mConsoleStart;
    size_t mEngineStart;
};

// Every test leaves the plane stack empty and the bindings cleared.
class WidgetFixture : public DisplayTest::DisplayFixture
{
protected:
    void SetUp() override
    {
        ConsoleLog::Start();
        DisplayFixture::SetUp();
    }
    void TearDown() override
    {
        PlanManager::GetInstance()->PopAllPlans(true);
        CDisplay::ResetScreenStack();
        HardControllerManager::GetInstance()->BindMainEncoder(nullptr);
        HardControllerManager::GetInstance()->BindValueButtons(nullptr);
        mOwned.clear();
        UIHeartBeatManager::GetInstance()->Reset();
        DisplayFixture::TearDown();
        // A failing test shows what it printed, failure messages among it.
        const std::string console = ConsoleLog::Stop();
        if (HasFailure()) {
            fputs(console.c_str(), stdout);
        }
    }

    template <class T, class... Args>
    T* Make(Args&&... inArgs)
    {
        T* object = new T(std::forward<Args>(inArgs)...);
        mOwned.emplace_back(object);
        return object;
    }

    PlanManager* Plans() { return PlanManager::GetInstance(); }

    // The graphic in an active dialog at (x, y), so that it draws.
    template <class T>
    T* Placed(T* inGraphic, int16_t inX, int16_t inY)
    {
        CDialog* holder = Make<CDialog>();
        holder->AddGraphicAt(inX, inY, inGraphic);
        holder->SetActive(true);
        return inGraphic;
    }

    static std::vector<Colour> Snapshot()
    {
        return std::vector<Colour>(DisplayTest::FrameBufferMemory(), DisplayTest::FrameBufferMemory() + kScreenPixels);
    }
    // The pixels that differ between two screens, as (x, y) pairs.
    static std::vector<std::pair<int, int>> Changed(const std::vector<Colour>& inBefore, const std::vector<Colour>& inAfter)
    {
        std::vector<std::pair<int, int>> changed;
        for (int i = 0; i < kScreenPixels; ++i) {
            if (inBefore[i] != inAfter[i]) {
                changed.emplace_back(i % kScreenWidth, i / kScreenWidth);
            }
        }
        return changed;
    }
    static bool Inside(const std::pair<int, int>& inPixel, const Rect& inArea)
    {
        return inPixel.first >= inArea.x && inPixel.first < inArea.x + inArea.w && inPixel.second >= inArea.y &&
               inPixel.second < inArea.y + inArea.h;
    }

private:
    std::vector<std::unique_ptr<CGraphic>> mOwned;
};

}  // namespace WidgetTest
}  // namespace UC
