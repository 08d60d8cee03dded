// Every parameter-bound control on one page, bound to the parameters of a program: golden images of
// the one-value, two-value and encoder-marked forms, and pixel probes of the geometry.
#include <gtest/gtest.h>

#include <vector>

#include "../HighLevel/ParameterModelFixture.h"
#include "DisplayGolden.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CArpeggioBitmapSlider.h"
#include "LowLevel/CBarGraphLayer.h"
#include "LowLevel/CBitmap1.h"
#include "LowLevel/CBitmapSliderSmall.h"
#include "LowLevel/CKeyboardOneOctaveSmall.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CProgramBitmapSlider.h"
#include "LowLevel/CProgramBitmapSliderSmall.h"
#include "LowLevel/CRectangleBar.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTV3Button.h"
#include "LowLevel/CTV3ModuleLabel.h"
#include "LowLevel/CTV3Slider.h"
#include "LowLevel/CTV3Switch.h"
#include "LowLevel/CWexaBitmapSlider.h"
#include "LowLevel/CWexaBitmapSliderSmall.h"
#include "LowLevel/CZR46BitmapSlider.h"
#include "LowLevel/CZR46BitmapSliderSmall.h"
#include "LowLevel/CZR46PresetButton.h"
#include "LowLevel/DrawBar.h"
#include "LowLevel/Font.h"
#include "LowLevel/KalvexHardwareSwitch.h"
#include "LowLevel/Keyboard121Keys.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/TemplateKnobs.h"
#include "LowLevel/WidgetImages.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// The parameter model over the program slots, run inside a widget test.
class ProgramParameters : public ParameterModelFixture
{
public:
    // The model is a member of another fixture, so the test framework does not run its SetUp and
    // TearDown; Start and Stop do. The slot's parameters are made first, and their ranges are set
    // after that.
    void Start()
    {
        SetUp();
        Manager()->InitSlotParameters(1);
        Manager()->InitAllRanges();
    }
    void Stop() { TearDown(); }
    // The framework leaves TestBody abstract, and without this empty one the class could not be a
    // member of the gallery fixture.
    void TestBody() override {}
    // The parameters of slot 1 over 0..16256, in module order.
    std::vector<UIParameter*> PlainParameters()
    {
        std::vector<UIParameter*> parameters;
        for (int32_t module = 1; module < 30; ++module)
            for (int32_t index : Indexes(1, module)) {
                // Parameters with a range of their own are left out because BuildPage writes
                // values anywhere in 0..16256. Indexes that give no parameter are skipped.
                UIParameter* parameter = Parameter(1, module, index);
                if (parameter != nullptr && !parameter->HasCustomRange())
                    parameters.push_back(parameter);
            }
        return parameters;
    }
    using ParameterModelFixture::Parameter;
};

// BuildPage does the work for every test here: it places the controls, gives each a parameter and
// a value, and draws the page once. The tests then change values, references or colours and
// compare the whole page or single pixels.
class WidgetControlGallery : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        mProgram.Start();
        // The sequence range belongs to the slot's shared instance and Probes changes it, so each
        // test starts from the default.
        SequencerMgr::GetSlotInstance(0)->SetSequenceRange(0, SequencerMgr::kDefaultRange);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the widget side goes while the parameters its controls are bound
        // to still exist.
        WidgetFixture::TearDown();
        mProgram.Stop();
    }

    template <class T>
    T* Add(T* inControl, int16_t inX, int16_t inY)
    {
        mPage->AddGraphicAt(inX, inY, inControl);
        // Anything placed here that is no SimpleGraphicControl stays on the page but out of
        // mControls, so it gets no parameter. mControls keeps the order of the Add calls, and
        // Probes relies on the program slider being first.
        if (SimpleGraphicControl* control = dynamic_cast<SimpleGraphicControl*>(static_cast<CGraphic*>(inControl)))
            mControls.push_back(control);
        return inControl;
    }

    // The page with every control; each control bound to its own parameter, at its own value.
    void BuildPage()
    {
        Paper(kWhite);
        mPage = Make<CDialog>();
        mPage->SetBounds(Rect{0, 18, 320, 186});
        mPage->AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, 320, 186}, 0, gProgramColorSoft, kDrawFill));
        const Colour page = gProgramColorSoft;
        Add(new CProgramBitmapSlider(page), 8, 10);
        CArpeggioBitmapSlider* arpeggio = Add(new CArpeggioBitmapSlider(58, page), 34, 6);
        Add(new CWexaBitmapSlider(page, 1), 60, 10);
        Add(new CWexaBitmapSlider(page, 0), 78, 14);
        Add(new CWexaBitmapSliderSmall(1, page), 136, 10);
        CWexaBitmapSliderSmall* turned = Add(new CWexaBitmapSliderSmall(1, page), 150, 14);
        turned->SetDirection(0);
        Add(new CBitmapSliderSmall(page), 180, 14);
        Add(new CZR46BitmapSlider(page, 1), 224, 10);
        Add(new CZR46BitmapSliderSmall(page, 2), 248, 10);
        Add(new CProgramBitmapSliderSmall(page), 262, 10);
        Add(new CTV3Slider(0, false, page, Palette::kBlack), 290, 10);
        Add(new CTV3Slider(0, true, page, 0x7DE7), 300, 10);
        Add(new CKnob1(3, 0, kWhite, page), 8, 80);
        Add(new CKnob1(6, 0x001F, 0x7F80, page), 22, 76);
        Add(new CKnob1(11, 0, kWhite, page), 42, 70);
        CKnob1* disabled = Add(new CKnob1(9, 0, kWhite, page), 72, 72);
        disabled->Disable();
        Add(new CKnob1(18, 0x7C00, kWhite, page), 98, 64);
        Add(new CTovrinKnob(5, true, page), 148, 74);
        Add(new CPelkKnob(6, true, page), 170, 73);
        Add(new CTV3Button(3, 0x7DE7, false, true), 196, 76);
        Add(new CTV3Button(4, 0x02D6, true, false), 206, 66);
        Add(new CTV3Switch(3, false, kWhite, false), 232, 70);
        Add(new CTV3Switch(4, true, 0x7C00, true), 244, 62);
        Add(new CZR46PresetButton(Point{0, 0}, 0, 0x7F80), 262, 76);
        Add(new KalvexHardwareSwitch(true, 14), 280, 76);
        Add(new KalvexHardwareSwitch(false, 14), 298, 76);
        Add(new DrawBar(page, 0x7F80, 0), 8, 96);
        Add(new CBarGraphLayer(1), 30, 120);
        // The bars stand 9 pixels apart with one more after every fourth: step 3 is at 31 + 27 =
        // 58 and step 4 at 31 + 36 + 1 = 68.
        for (int32_t step = 0; step < 16; ++step)
            mBars.push_back(Add(new CRectangleBar(0, step, 1), static_cast<int16_t>(31 + 9 * step + step / 4), 117));
        // These two bars show steps 3 and 5 once more in other styles. They share the parameters
        // of the bars for those steps above, and they are not in mBars.
        Add(new CRectangleBar(0, 3, 0), 190, 100);
        Add(new CRectangleBar(0, 5, 2), 200, 100);
        CTV3ModuleLabel* title = Add(new CTV3ModuleLabel("FILTER", 80, 12, 50, kSmallFontId, kDrawFill | kAlignCentre, false, 2), 220, 100);
        title->SetText("FILTER SECTION");
        Keyboard121Keys* keys = Add(new Keyboard121Keys(Point{0, 0}), 30, 158);
        keys->mLowKey = 36;
        keys->mHighKey = 59;
        Add(new CKeyboardOneOctaveSmall(Point{0, 0}, false), 230, 158);
        Add(new CKeyboardOneOctaveSmall(Point{0, 0}, true), 256, 158);
        const WidgetImage& digit = GetWidgetImage(kImageDrawbarDigit8);
        CBitmap1* bitmap = Add(new CBitmap1(Bitmap1{digit.width, digit.height, static_cast<const uint8_t*>(digit.data)}),
                               276, 160);
        bitmap->mColour = 0x7C00;
        (void)arpeggio;
        mPage->SetActive(true);

        std::vector<UIParameter*> parameters = mProgram.PlainParameters();
        // The list must be long enough for parameters[next++] below. The bound is generous, since
        // step bars take none of these parameters.
        ASSERT_GE(parameters.size(), mControls.size());
        size_t next = 0;
        for (size_t i = 0; i < mControls.size(); ++i) {
            if (CRectangleBar* bar = dynamic_cast<CRectangleBar*>(mControls[i])) {
                // A step bar is not free to take any parameter: step n of this sequence is index
                // 21 + n of module 72.
                UIParameter* step = mProgram.Parameter(1, 72, 21 + bar->mStep);
                ASSERT_NE(step, nullptr);
                // The values run through seven heights around the centre 8128. Step 0 gets 8128 -
                // 4500 = 3628, step 3 stays on the centre, step 6 gets 12628, and step 7 begins
                // again at 3628.
                step->SetValue(static_cast<int16_t>(8128 + (bar->mStep % 7 - 3) * 1500), 0, 0, false);
                bar->SetUIParameter(step);
                continue;
            }
            UIParameter* parameter = parameters[next++];
            // Drawbars and switches read the value as a small count, so they get 1, 2 or 3. For
            // the others the product is folded into 0..16256 to spread the positions: 0, 5437,
            // 10874, then 16311 - 16257 = 54.
            const bool raw = dynamic_cast<DrawBar*>(mControls[i]) != nullptr || dynamic_cast<CTV3Switch*>(mControls[i]) != nullptr;
            parameter->SetValue(static_cast<int16_t>(raw ? 1 + i % 3 : (i * 5437) % 16257), 0, 0, false);
            mBound.push_back(parameter);
            mControls[i]->SetUIParameter(parameter);
        }
        mPage->Draw();
    }

    ProgramParameters mProgram;
    CDialog* mPage = nullptr;
    std::vector<SimpleGraphicControl*> mControls;
    std::vector<CRectangleBar*> mBars;
    // The parameters set from the plain list, in the order they were handed out. The step bars'
    // parameters are not among them.
    std::vector<UIParameter*> mBound;
};

TEST_F(WidgetControlGallery, OneValue)
{
    BuildPage();
    DisplayTest::ExpectGolden("WidgetControlsOneValue");
}

TEST_F(WidgetControlGallery, TwoValues)
{
    BuildPage();
    // Pick-up pending: each control shows the hardware's reference beside the value.
    for (size_t i = 0; i < mBound.size(); ++i) {
        const int16_t value = mBound[i]->GetValue();
        // The reference lies 5000 below the value at odd places and 5000 above it at even ones, so
        // both directions are on the page. It is not clamped: a value under 5000 can give a
        // negative reference, and the highest possible, 16256 + 5000 = 21256, still fits in 16
        // bits.
        mBound[i]->Refresh(true, static_cast<int16_t>(i % 2 ? value - 5000 : value + 5000));
    }
    mPage->Draw();
    DisplayTest::ExpectGolden("WidgetControlsTwoValues");
}

TEST_F(WidgetControlGallery, EncoderMarked)
{
    BuildPage();
    // Four colours are dealt out in turn, so neighbours in mBound never share one.
    const Colour colours[] = {0x001F, 0x03E0, 0x7C1F, 0x7F80};
    // A program parameter's own notification takes its colour from the assignable encoders; told of
    // the change directly, each control draws the colour given here.
    for (size_t i = 0; i < mBound.size(); ++i) {
        mBound[i]->mEncoderColour = colours[i % 4];
        mControls[i]->ParameterChanged(mBound[i], mBound[i]->GetValue());
    }
    mPage->Draw();
    DisplayTest::ExpectGolden("WidgetControlsEncoderMarked");
}

TEST_F(WidgetControlGallery, Probes)
{
    BuildPage();
    // Wipes the drawn page, so the probes below see only what a control paints when its parameter
    // notifies it.
    Paper(kWhite);
    const Colour page = 0x1111;

    // The program slider's cap top: y + 38 at 0, y + 3 at 127.
    UIParameter* parameter = mBound[0];
    // The cast holds because the program slider is the first control that BuildPage adds, which
    // also makes mBound[0] its parameter.
    CProgramBitmapSlider* slider = static_cast<CProgramBitmapSlider*>(mControls[0]);
    slider->mBackgroundColour = page;
    for (const auto& c : {std::pair<int16_t, int>{0, 38}, {16256, 3}}) {
        parameter->SetValue(c.first, 0, 0, false);
        parameter->NotifyListeners();
        const Rect bounds = slider->GetBounds();
        int top = -1;
        // The scan begins one row above the bounds. The paper is white and not the page colour, so
        // it gets past that row only if the slider paints its background there too; otherwise the
        // result would be -1.
        for (int y = bounds.y - 1; y < bounds.y + bounds.h + 2 && top < 0; ++y)
            if (At(bounds.x + 3, y) != page)
                top = y;
        EXPECT_EQ(top - bounds.y, c.second) << c.first;
    }

    // The drawbar pulled to 8: the knob at y + 74, the digits 8 down to 1 above it.
    DrawBar* drawbar = nullptr;
    for (SimpleGraphicControl* control : mControls)
        if (DrawBar* bar = dynamic_cast<DrawBar*>(control))
            drawbar = bar;
    ASSERT_NE(drawbar, nullptr);
    drawbar->GetUIParameter()->SetValue(8, 0, 0, false);
    drawbar->GetUIParameter()->NotifyListeners();
    const Rect bar = drawbar->GetBounds();
    // Each step moves the knob down 9 rows from row 2, so eight steps put its frame at 2 + 72 =
    // 74. The row above must be another colour, which fixes the edge exactly.
    EXPECT_EQ(At(bar.x + 6, bar.y + 74), drawbar->mFrameColour);
    EXPECT_NE(At(bar.x + 6, bar.y + 73), drawbar->mFrameColour);
    for (int slot = 0; slot < 8; ++slot) {
        // The top place, slot 0, shows digit 8, and each place below shows one less. The sum
        // depends on the digit images having consecutive ids.
        const WidgetImage& digit = GetWidgetImage(static_cast<WidgetImageId>(kImageDrawbarDigit1 + 7 - slot));
        const uint8_t* bits = static_cast<const uint8_t*>(digit.data);
        int differing = 0;
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 9; ++column) {
                // Each row of the digit takes two bytes with the leftmost pixel in the top bit, so
                // the ninth column is the top bit of the second byte.
                const bool on = (bits[row * 2 + column / 8] & (0x80 >> (column % 8))) != 0;
                // The top bit of the screen pixel is masked off before comparing. Counting the
                // differences gives one message for a wrong digit instead of up to 81.
                differing += (At(bar.x + 3 + column, bar.y + 2 + 9 * slot + row) & 0x7FFF) != (on ? 0x7FFF : 0);
            }
        EXPECT_EQ(differing, 0) << "digit " << 8 - slot;
    }

    // The step bar's offset is the step text's semitone offset; 8128 stays on the zero line for every range.
    CRectangleBar* step = mBars[2];
    for (const auto& c : {std::pair<int32_t, int16_t>{24, 16256}, {12, 16256}, {7, 0}, {7, 8128}, {36, 8128}}) {
        // The range must be in place before the bar is told its value, because the same 16256
        // means 24 semitones in one range and 12 in another.
        SequencerMgr::GetSlotInstance(0)->SetSequenceRange(0, c.first);
        // The value goes straight to the bar and the parameter keeps its own, so only the bar's
        // conversion is under test.
        step->ParameterChanged(step->GetUIParameter(), c.second);
        const int32_t expected = c.second == 8128 ? 0 : (c.second == 0 ? -c.first : c.first);
        EXPECT_EQ(step->SemitoneOffset(), expected) << c.first << " " << c.second;
    }
    // The slot's sequencer instance is shared, so the default is put back and not left at 36.
    SequencerMgr::GetSlotInstance(0)->SetSequenceRange(0, SequencerMgr::kDefaultRange);

    // A radius-11 knob's tip at centre + (-8, 8), (0, -11) and (8, 8): the pixel there takes the pointer.
    CKnob1* knob = nullptr;
    // The page has several CKnob1 controls and only one of radius 11, the size for which the tips
    // below hold.
    for (SimpleGraphicControl* control : mControls)
        if (CKnob1* k = dynamic_cast<CKnob1*>(control))
            if (k->mRadius == 11)
                knob = k;
    ASSERT_NE(knob, nullptr);
    const struct
    {
        int16_t value;
        int dx, dy;
    } tips[] = {{0, -8, 8}, {8128 * 96 / 95, 0, -11}, {16256, 8, 8}};
    for (const auto& t : tips) {
        knob->GetUIParameter()->SetValue(t.value, 0, 0, false);
        knob->GetUIParameter()->NotifyListeners();
        const Rect k = knob->GetBounds();
        // The centre is the radius, 11, in from the corner of the bounds. The pixel only has to
        // differ from the white face; the exact tip is checked by the two lines that follow.
        EXPECT_NE(At(k.x + 11 + t.dx, k.y + 11 + t.dy), kWhite) << t.value;
        EXPECT_EQ(KnobControl::Tip(Point{0, 0}, 11, knob->GetValuePosition()).x, t.dx) << t.value;
        EXPECT_EQ(KnobControl::Tip(Point{0, 0}, 11, knob->GetValuePosition()).y, t.dy) << t.value;
    }
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
