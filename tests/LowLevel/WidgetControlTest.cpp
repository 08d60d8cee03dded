// The parameter-bound controls: positions, binding, two-value form, and the edge cases of each kind.
#include <gtest/gtest.h>

#include <memory>

#include "HeldValueParameter.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CBarGraphLayer.h"
#include "LowLevel/CProgramBitmapSlider.h"
#include "LowLevel/CRectangleBar.h"
#include "LowLevel/CTV3Button.h"
#include "LowLevel/CTV3ModuleLabel.h"
#include "LowLevel/CTV3Switch.h"
#include "LowLevel/CWexaBitmapSlider.h"
#include "LowLevel/CZR46BitmapSlider.h"
#include "LowLevel/CZR46BitmapSliderSmall.h"
#include "LowLevel/DrawBar.h"
#include "LowLevel/Font.h"
#include "LowLevel/KalvexHardwareSwitch.h"
#include "LowLevel/Keyboard121Keys.h"
#include "LowLevel/KnobPictures.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Tests the controls against single parameters made by Held and Ranged, with no program behind
// them. Some controls are plain locals, checked through their positions and flags; others are put
// on the screen with Placed and checked by their pixels. Where a bound control has to hear of a
// new value, the tests follow SetValue with NotifyListeners or Refresh, or hand the value to the
// control directly.
class WidgetControl : public WidgetFixture
{
protected:
    // The fixture owns the parameter and the caller only borrows it. The vector holds unique
    // pointers, so a returned pointer stays good while later calls make the vector grow.
    HeldValueParameter* Held(int8_t inTarget, int8_t inModule, int32_t inIndex, int16_t inValue = 0)
    {
        mParameters.emplace_back(new HeldValueParameter(inTarget, inModule, inIndex));
        mParameters.back()->SetValue(inValue, 0, 0, false);
        return mParameters.back().get();
    }
    // The limits are not checked here, so a test can ask for an empty range such as 5..5 or a
    // reversed one such as 4..0.
    HeldValueParameter* Ranged(int16_t inMin, int16_t inMax)
    {
        HeldValueParameter* parameter = Held(1, 1, 8);
        parameter->SetHasCustomRange(true);
        parameter->SetMin(inMin);
        parameter->SetMax(inMax);
        return parameter;
    }
    // The first row of a column that is not the colour, from the top of the range.
    static int FirstRowNot(int inX, int inY1, int inY2, Colour inColour)
    {
        // Both end rows are searched, and -1 means that the whole stretch has the given colour.
        for (int y = inY1; y <= inY2; ++y)
            if (At(inX, y) != inColour)
                return y;
        return -1;
    }

    std::vector<std::unique_ptr<HeldValueParameter>> mParameters;
};

TEST_F(WidgetControl, PositionsOfSlidersAndKnobs)
{
    // A position is (value - min) * scale / (max - min) rounded down, with a scale of 127 for
    // sliders and 191 for knobs. Without a custom range the limits are 0 and 16256, so 8128 gives
    // 63 and 95, and 86 is the first value to move a knob. An empty or reversed range gives 0. A
    // value of 6 in 0..4 gives 190 and 286.
    const struct
    {
        bool custom;
        int16_t min, max, value;
        int32_t slider, knob;
    } cases[] = {
        {false, 0, 0, 16256, 127, 191}, {false, 0, 0, 127, 0, 1},  {false, 0, 0, 85, 0, 0},
        {false, 0, 0, 86, 0, 1},        {false, 0, 0, 128, 1, 1},  {false, 0, 0, 8128, 63, 95},
        {true, 0, 4, 2, 63, 95},        {true, 0, 4, 4, 127, 191}, {true, 5, 5, 5, 0, 0},
        {true, 4, 0, 2, 0, 0},          {true, 0, 4, 6, 190, 286},  // outside the range: not clamped
    };
    for (const auto& c : cases) {
        HeldValueParameter* parameter = c.custom ? Ranged(c.min, c.max) : Held(1, 1, 8);
        parameter->SetValue(c.value, 0, 0, false);
        CProgramBitmapSlider slider(kWhite);
        CKnob1 knob(11, 0, kWhite, kWhite);
        slider.SetUIParameter(parameter);
        knob.SetUIParameter(parameter);
        EXPECT_EQ(slider.GetValuePosition(), c.slider) << c.value << " in " << c.min << ".." << c.max;
        EXPECT_EQ(knob.GetValuePosition(), c.knob) << c.value << " in " << c.min << ".." << c.max;
        EXPECT_FALSE(slider.HasTwoValues());
        // The two-value form: the reference first, the current value second.
        parameter->Refresh(true, 0);
        EXPECT_TRUE(knob.HasTwoValues());
        // The reference is 0, which lies at (0 - min) * 191 / (max - min). The listed ranges with
        // max above min begin at 0, so this comes to 0 for them too.
        EXPECT_EQ(knob.GetValuePosition(), c.custom && c.max > c.min ? -c.min * 191 / (c.max - c.min) : 0);
        EXPECT_EQ(knob.GetSecondValuePosition(), c.knob);
        EXPECT_EQ(slider.GetSecondValuePosition(), c.slider);
    }
}

// However often a control is bound to the same parameter, it stands in that parameter's listener
// list once, and moving to another parameter takes it off the first list.
TEST_F(WidgetControl, BindingKeepsOneListenerAndEndsWithEitherSide)
{
    HeldValueParameter* first = Held(1, 1, 8, 16256);
    HeldValueParameter* second = Held(1, 1, 9, 0);
    CProgramBitmapSlider slider(kWhite);
    slider.SetUIParameter(first);
    slider.ChangeUIParameter(first);
    slider.SetUIParameter(first);
    EXPECT_EQ(first->GetListenerCount(), 1u);
    EXPECT_EQ(slider.GetValuePosition(), 127);
    slider.SetUIParameter(second);
    EXPECT_EQ(first->GetListenerCount(), 0u);
    EXPECT_EQ(second->GetListenerCount(), 1u);
    // Binding takes over the new parameter's value at once; nothing has notified the slider here.
    EXPECT_EQ(slider.GetValuePosition(), 0);
    EXPECT_EQ(slider.GetUIParameter(), second);
    EXPECT_EQ(slider.GetControlledParameter(), second);
    EXPECT_TRUE(slider.IsControl());

    // Captures the assertion that the null binding raises, so the test can go on and look at what
    // was reported.
    AssertCapture asserts;
    slider.SetUIParameter(nullptr);
    EXPECT_TRUE(asserts.Reported("inUIParameter != NULL"));
    // The log entry names the place of the assertion in the source, so this text has to change
    // when that assertion moves.
    EXPECT_NE(ConsoleLog::Read().find("LowLevel/SimpleGraphicControl.cpp 30 "), std::string::npos);
    // A refused null leaves the old binding as it was. UnbindParameter is the call that ends one.
    EXPECT_EQ(slider.GetUIParameter(), second);

    {
        CKnob1 knob(6, 0, kWhite, kWhite);
        knob.SetUIParameter(second);
        EXPECT_EQ(second->GetListenerCount(), 2u);
    }
    EXPECT_EQ(second->GetListenerCount(), 1u);  // the knob's destructor left the list
    slider.UnbindParameter();
    // The second call finds nothing bound and must do nothing.
    slider.UnbindParameter();
    EXPECT_EQ(second->GetListenerCount(), 0u);
    EXPECT_EQ(slider.GetUIParameter(), nullptr);
}

TEST_F(WidgetControl, DeletingTheBoundParameterLeavesTheControlUnbound)
{
    // Not made with Held, because the test deletes the parameter itself and the fixture would
    // delete it again.
    auto* parameter = new HeldValueParameter(1, 1, 8);
    CProgramBitmapSlider* slider = Placed(new CProgramBitmapSlider(kWhite), 10, 10);
    CTV3Button* button = Placed(new CTV3Button(3, 0x7C00, true, false), 40, 10);
    slider->SetUIParameter(parameter);
    button->SetUIParameter(parameter);
    delete parameter;
    // Two controls of different kinds were listening, so the parameter's end has to reach every
    // listener and not only the first.
    EXPECT_EQ(slider->GetUIParameter(), nullptr);
    EXPECT_EQ(button->GetUIParameter(), nullptr);
    slider->Update();  // nothing to ask
    slider->UnbindParameter();
}

// Drawing needs both a parameter and a visible control. A hidden control still follows its
// parameter, so after Show the next Draw gives the latest value and not the one from the time it
// was hidden.
TEST_F(WidgetControl, AnUnboundOrHiddenControlDrawsNothing)
{
    CProgramBitmapSlider* slider = Placed(new CProgramBitmapSlider(kWhite), 20, 30);
    slider->Update();
    EXPECT_EQ(InkedScreen(), 0);

    HeldValueParameter* parameter = Held(1, 1, 8, 0);
    slider->Hide();
    slider->SetUIParameter(parameter);
    parameter->SetValue(16256, 0, 0, false);
    parameter->NotifyListeners();
    EXPECT_EQ(slider->GetValuePosition(), 127);
    EXPECT_EQ(InkedScreen(), 0);
    slider->Show();
    slider->Draw();
    EXPECT_EQ(FirstRowNot(23, 29, 82, kWhite), 30 + 3);  // the cap at the latest position
}

TEST_F(WidgetControl, ProgramSliderCapAndTwoValueBar)
{
    HeldValueParameter* parameter = Held(1, 1, 8, 0);
    CProgramBitmapSlider* slider = Placed(new CProgramBitmapSlider(kWhite), 20, 30);
    slider->SetUIParameter(parameter);
    // Column 23 is three pixels inside the slider. The cap's top lies 38 rows down at position 0
    // and 3 rows down at 127, a travel of 35 rows.
    EXPECT_EQ(FirstRowNot(23, 29, 82, kWhite), 30 + 38);
    parameter->SetValue(16256, 0, 0, false);
    parameter->NotifyListeners();
    EXPECT_EQ(FirstRowNot(23, 29, 82, kWhite), 30 + 3);

    // Equal positions: no bar; the value passing the reference upward: a red bar below the cap.
    parameter->SetValue(8128, 0, 0, false);
    // Refresh(true, ...) switches to the two-value form and gives the reference; from here on the
    // bar joins it to the current value.
    parameter->Refresh(true, 8128);
    EXPECT_EQ(CountOf(gDerivedColours[29], 20, 29, 41, 82) + CountOf(gDerivedColours[28], 20, 29, 41, 82), 0);
    parameter->SetValue(8256, 0, 0, false);
    parameter->NotifyListeners();
    // 8256 is position 64 against 63 for the reference. One step of 127 over a travel of 35 rows
    // is less than a row, so both ends fall on the same one.
    EXPECT_EQ(CountOf(gDerivedColours[29], 28, 29, 29, 82), 0);  // one step up: the travel has not moved yet
    parameter->SetValue(12000, 0, 0, false);
    parameter->NotifyListeners();
    EXPECT_GT(CountOf(gDerivedColours[29], 28, 29, 29, 82), 0);
    EXPECT_EQ(CountOf(gDerivedColours[28], 20, 29, 41, 82), 0);
    parameter->SetValue(2000, 0, 0, false);
    parameter->NotifyListeners();
    // Below the reference the bar takes the other colour. Each direction also checks that the
    // opposite colour is absent, so a bar left over from the drawing before would be found.
    EXPECT_GT(CountOf(gDerivedColours[28], 28, 29, 29, 82), 0);
    EXPECT_EQ(CountOf(gDerivedColours[29], 20, 29, 41, 82), 0);
}

TEST_F(WidgetControl, PixelFactorsAndEncoderMarks)
{
    // The travel is rounded down to whole pixels: 127 steps give 38, while 3 steps give less than
    // one and so 0.
    EXPECT_EQ(CWexaBitmapSlider::Travel(127), 38);
    EXPECT_EQ(CWexaBitmapSlider::Travel(3), 0);
    EXPECT_EQ(CZR46BitmapSliderSmall::Travel(127), 15);
    EXPECT_EQ(CZR46BitmapSlider::Travel(127), 38);

    HeldValueParameter* parameter = Held(1, 1, 8, 16256);
    // The last argument makes the slider start disabled. Its parameter is at the top value, so the
    // row probed below is 10 + 39 - 38 + 1 = 12.
    CZR46BitmapSlider* zr46 = Placed(new CZR46BitmapSlider(kWhite, 4, false), 10, 10);
    zr46->SetUIParameter(parameter);
    EXPECT_EQ(At(11, 10 + 39 - 38 + 1), Palette::kLightGrey);  // disabled: light grey, no encoder colour
    // Setting the colour notifies nobody, so the Update below has to bring it to the screen.
    // Disabled still wins over the encoder's colour until Enable is called.
    parameter->mEncoderColour = kBlue;
    zr46->Update();
    EXPECT_EQ(At(11, 10 + 39 - 38 + 1), Palette::kLightGrey);
    zr46->Enable();
    zr46->Update();
    EXPECT_EQ(At(11, 10 + 39 - 38 + 1), kBlue);
    parameter->mEncoderColour = kNoEncoderColour;
    Colour colour = 0;
    // With no encoder on the parameter the call returns false, and the caller has to keep its own
    // colour.
    EXPECT_FALSE(zr46->GetEncoderColour(&colour));

    // The small ZR46 slider stands on the colour at its top-left corner.
    Paper(0x1111);
    CZR46BitmapSliderSmall* small = Placed(new CZR46BitmapSliderSmall(kWhite, 9), 60, 10);
    small->SetColourScheme(7);
    // A scheme number that the slider does not know ends as scheme 0.
    EXPECT_EQ(small->mColourScheme, 0);
    small->SetUIParameter(parameter);
    EXPECT_EQ(At(60, 31), 0x1111);
    EXPECT_EQ(CountOf(kWhite, 60, 10, 67, 31), 6 * 5 - 4);  // the cap less its two black marks
}

TEST_F(WidgetControl, KnobTipsAndFaces)
{
    const Point centre = {100, 100};
    const struct
    {
        // Position 0 points down to the left, 96 straight up and 191 down to the right. Rows count
        // downward, so a dy of -11 is above the centre.
        int32_t position, dx, dy;
    } tips[] = {{0, -8, 8}, {96, 0, -11}, {191, 8, 8}};
    for (const auto& t : tips) {
        const Point tip = KnobControl::Tip(centre, 11, t.position);
        EXPECT_EQ(tip.x - centre.x, t.dx) << t.position;
        EXPECT_EQ(tip.y - centre.y, t.dy) << t.position;
    }
    // The pointer is one pixel shorter than the radius at 6 and 9 but has the full length at 11,
    // so it cannot be worked out as radius - 1 for every size.
    EXPECT_EQ(KnobControl::PointerLength(6), 5);
    EXPECT_EQ(KnobControl::PointerLength(9), 8);
    EXPECT_EQ(KnobControl::PointerLength(11), 11);

    HeldValueParameter* parameter = Held(1, 1, 8, 8128);
    CKnob1* seven = Placed(new CKnob1(7, 0, kRed, kWhite), 100, 50);
    // A knob covers its centre and the radius on both sides: 2 * 7 + 1 = 15.
    EXPECT_EQ(seven->GetBounds().w, 15);
    EXPECT_EQ(seven->mRingMask->width, 7);  // the small ring in the top-left corner
    CKnob1* white = Placed(new CKnob1(11, 0, kWhite, 0x1234), 20, 20);
    white->SetUIParameter(parameter);
    EXPECT_EQ(white->GetValuePosition(), 95);
    parameter->mEncoderColour = kBlue;
    white->Update();
    // The centre is 20 + 11 = 31. Five pixels right of it and below it is still on the face, and
    // at position 95 the pointer goes upward and does not cover the spot.
    EXPECT_EQ(At(31 + 5, 31 + 5), kBlue);  // the white face takes the encoder colour
    seven->SetUIParameter(parameter);
    EXPECT_EQ(At(107 + 4, 57 + 4), kRed);  // another face keeps its colour
    seven->Disable();
    seven->Update();
    EXPECT_EQ(At(107 + 4, 57 + 4), 0x5AD6);
}

// A knob drawn again with an unchanged look copies the picture kept when it was drawn, and one of a
// style seen before starts from the kept face of that style. After each change of one part of the
// look the knob is drawn where it stands (from the face kept before; a copy there would be stale),
// moved and drawn again (a copy); that, and a drawing with nothing kept, must be the pixels of the
// knob drawn in full at the same place.
TEST_F(WidgetControl, KnobsDrawnAgainGiveThePixelsOfAFreshDrawing)
{
    HeldValueParameter* parameter = Held(1, 1, 8, 0);
    enum Change { kValue, kTwoValues, kOneValue, kDisable, kEnable, kEncoder, kKnobColour, kFill, kSurround };
    const struct
    {
        Change change;
        int16_t value;
    } steps[] = {
        {kValue, 0},    {kValue, 8128},      {kValue, 16256},  {kValue, 3000}, {kTwoValues, 12000},
        {kValue, 500},  {kOneValue, 500},    {kDisable, 0},    {kValue, 9000}, {kEnable, 0},
        {kEncoder, 0},  {kKnobColour, 0},    {kFill, 0},       {kEncoder, 0},  {kSurround, 0},
    };
    // Reads the bounds and one pixel around them. The last two drawings below stand on different
    // papers, so a pixel of that margin which the knob leaves unpainted shows as a difference.
    const auto areaOf = [](CKnob1& inKnob) {
        const Rect b = inKnob.GetBounds();
        std::vector<Colour> pixels;
        for (int y = b.y - 1; y <= b.y + b.h; ++y)
            for (int x = b.x - 1; x <= b.x + b.w; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    };
    for (const int16_t radius : {3, 5, 6, 9}) {
        // The parameter is shared by all four radii, and the steps end with an encoder colour set,
        // so every part of it that affects the look goes back to the start.
        parameter->mEncoderColour = kNoEncoderColour;
        parameter->SetValue(0, 0, 0, false);
        parameter->Refresh(false, 0);
        CKnob1* knob = Placed(new CKnob1(radius, 0, kWhite, 0x6315), 40, 40);
        knob->SetUIParameter(parameter);
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " change " << step.change << " value " << step.value);
            // The step before left the knob at its second place, so it has to return before it is
            // changed.
            knob->SetPosition(Point{40, 40});
            switch (step.change) {
            case kValue:
                parameter->SetValue(step.value, 0, 0, false);
                parameter->Refresh(false, 0);
                // The division drops the rest: 3000 gives 35.
                EXPECT_EQ(knob->GetValuePosition(), step.value * KnobControl::kScale / MAX_PARAMETER_VALUE);
                break;
            case kTwoValues:
                parameter->SetValue(step.value, 0, 0, false);
                parameter->Refresh(true, 0);
                EXPECT_TRUE(knob->HasTwoValues());
                break;
            case kOneValue: parameter->Refresh(false, 0); break;
            case kDisable: knob->Disable(); break;
            case kEnable: knob->Enable(); break;
            // The first such step turns no colour into blue and the second turns blue into red, so
            // each of them really changes the look.
            case kEncoder: parameter->mEncoderColour = parameter->mEncoderColour == kBlue ? kRed : kBlue; break;
            case kKnobColour: knob->mKnobColour = 0x1234; break;
            case kFill: knob->mFillColour = 0x03E0; break;
            case kSurround: knob->mBackgroundColour = 0x7FFF; break;
            }
            knob->Draw();
            // The look is the same as in the drawing just made and only the place differs, which
            // is the case where a kept picture may be copied.
            knob->SetPosition(Point{201, 120});
            knob->Draw();
            const std::vector<Colour> copied = areaOf(*knob);
            // Emptying the pool makes the next drawing start with no kept face. The paper is
            // changed as well, so nothing on the screen from before can pass for the new drawing.
            KnobPictures::Forget();
            Paper(0x2222);
            knob->Draw();
            const std::vector<Colour> fromNothing = areaOf(*knob);
            // With the pool off the knob is drawn in full, and this is the drawing that the other
            // two are measured against. The pool is switched on again before the next step needs
            // it.
            KnobPictures::SetEnabled(false);
            Paper(0x3333);
            knob->Draw();
            KnobPictures::SetEnabled(true);
            const std::vector<Colour> inFull = areaOf(*knob);
            EXPECT_EQ(copied, inFull);
            EXPECT_EQ(fromNothing, inFull);
        }
    }
}

// The ring blended by the pool is the engine's blend of the ring mask, and the pool gives a slot's
// picture back only for the look and size kept in it, never one that a later look has taken the
// slot from.
TEST_F(WidgetControl, KnobPicturesComeBackOnlyForTheirOwnLook)
{
    // The pool is shared by all knobs, so pictures from earlier drawings are dropped first.
    KnobPictures::Forget();
    const KnobLook look = {&GetKnobRingMask(6), 6, 0x6315, kWhite, 0, 0x1234, 0, 95, 0};
    // The area is the knob of radius 6, 2 * 6 + 1 = 13 pixels wide, with one pixel around it. The
    // ring mask is therefore drawn at 11, 11 below and not at 10, 10.
    const Rect area = {10, 10, 15, 15};
    EXPECT_TRUE(KnobPictures::CanKeep(look, area));
    // An area must lie wholly on the screen: this one begins at -1, and the next ends at 306 + 15
    // = 321, past the width of 320. The 21 by 21 area of the radius 9 knob is refused although it
    // lies inside.
    EXPECT_FALSE(KnobPictures::CanKeep(look, Rect{-1, 10, 15, 15}));
    EXPECT_FALSE(KnobPictures::CanKeep(look, Rect{306, 10, 15, 15}));
    EXPECT_FALSE(KnobPictures::CanKeep(KnobLook{&GetKnobRingMask(9), 9, 0, 0, 0, 0, 0, 0, 0}, Rect{10, 10, 21, 21}));
    KnobPictures::SetEnabled(false);
    EXPECT_FALSE(KnobPictures::CanKeep(look, area));
    KnobPictures::SetEnabled(true);
    const auto pixelsOf = [](const Rect& inArea) {
        std::vector<Colour> pixels;
        for (int y = inArea.y; y < inArea.y + inArea.h; ++y)
            for (int x = inArea.x; x < inArea.x + inArea.w; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    };
    Paper(0x0101);
    DrawWidgetMask(GetKnobRingMask(6), 11, 11, 0x1234);
    const std::vector<Colour> ringed = pixelsOf(area);
    // The same paper as for the mask above, because the ring is blended with the pixels beneath it
    // and the two results are compared.
    Paper(0x0101);
    // Blends the ring on the screen and keeps the result. The slot number that comes back is only
    // a hint where to look; Draw still compares the look and the size.
    const int16_t slot = KnobPictures::BlendRingAndKeep(KnobPictures::kNoFace, look, area);
    EXPECT_EQ(pixelsOf(area), ringed);
    Paper(0x7777);
    // Three refusals in a row: no slot, a wrong size, and a look that differs only in its
    // position. None may touch the screen, which the 0x7777 pixel shows afterwards.
    EXPECT_FALSE(KnobPictures::Draw(KnobPictures::kNoSlot, look, area));
    EXPECT_FALSE(KnobPictures::Draw(slot, look, Rect{10, 10, 13, 13}));
    KnobLook other = look;
    other.position = 96;
    EXPECT_FALSE(KnobPictures::Draw(slot, other, area));
    EXPECT_EQ(At(10, 10), 0x7777);
    // The place is not part of the look, so the picture may be copied anywhere as long as the size
    // agrees.
    EXPECT_TRUE(KnobPictures::Draw(slot, look, Rect{100, 50, 15, 15}));
    EXPECT_EQ(pixelsOf(Rect{100, 50, 15, 15}), ringed);
    // As many pictures as there are slots go once round the pool, so the first picture's slot now
    // holds the other look and the old slot number must fail.
    for (int32_t i = 0; i < KnobPictures::kSlotCount; ++i)
        KnobPictures::BlendRingAndKeep(KnobPictures::kNoFace, other, area);
    EXPECT_FALSE(KnobPictures::Draw(slot, look, area));
}

TEST_F(WidgetControl, TV3ButtonLampsAndSwitchLevers)
{
    // A value that does not fit puts the lamp out but keeps the binding for index 9 with 2 and
    // index 10 with 6. Index 7 with 0 goes further: the button leaves the parameter, so its
    // listener count is 0.
    const struct
    {
        int32_t index;
        int16_t value;
        bool lit;
        bool bound;
    } cases[] = {{9, 1, true, true},  {9, 2, false, true}, {10, 5, true, true},
                 {10, 6, false, true}, {7, 3, true, true}, {7, 0, false, false}};
    for (const auto& c : cases) {
        CTV3Button button(6, 0x7F80, false, true);
        HeldValueParameter* parameter = Held(1, 50, c.index, c.value);
        button.SetUIParameter(parameter);
        EXPECT_EQ(button.mLit != 0, c.lit) << c.index << " " << c.value;
        EXPECT_EQ(button.GetUIParameter() != nullptr, c.bound) << c.index << " " << c.value;
        EXPECT_EQ(parameter->GetListenerCount(), c.bound ? 1u : 0u);
    }
    EXPECT_EQ(CTV3Button::EdgeColour(0x7F80), 0x6EC0);
    EXPECT_EQ(CTV3Button::EdgeColour(0x0000), 0x0000);
    // Each part of the colour is lowered separately and stops at 0, so 10, 3, 20 becomes 5, 0, 15
    // and the 3 does not run below zero into its neighbour.
    EXPECT_EQ(CTV3Button::EdgeColour(MakeColour(10, 3, 20)), MakeColour(5, 0, 15));

    // A button that unbinds itself while its parameter walks the listener list: the others still hear.
    HeldValueParameter* power = Held(1, 50, 7, 1);
    CTV3Button* button = Placed(new CTV3Button(2, kRed, true, true), 10, 10);
    CTV3Switch* after = Placed(new CTV3Switch(3, false, kRed, false), 40, 10);
    // The button is bound before the switch. When it leaves the list in the middle of the walk,
    // the switch behind it must not be passed over.
    button->SetUIParameter(power);
    after->SetUIParameter(power);
    power->SetValue(0, 0, 0, false);
    power->NotifyListeners();
    EXPECT_EQ(button->GetUIParameter(), nullptr);
    EXPECT_EQ(after->mSelected, 0);
    EXPECT_EQ(power->GetListenerCount(), 1u);
    EXPECT_EQ(At(10 + 9, 10 + 6), 0x4000);  // the lamp out

    // The lever of a three-position switch: value 0 at the top, or at the bottom when reversed.
    const struct
    {
        bool reversed;
        int16_t value;
        int centreY;
    } levers[] = {{false, 0, 3}, {true, 0, 13}, {false, 2, 13}, {true, 2, 3}};
    for (const auto& l : levers) {
        // Wipes the lever of the previous case, which stood at the same place and would spoil the
        // check of the empty end.
        Paper(kPaper);
        CTV3Switch* lever = Placed(new CTV3Switch(3, false, kRed, l.reversed), 100, 100);
        EXPECT_EQ(lever->GetBounds().h, 16);
        lever->SetUIParameter(Held(1, 50, 11, l.value));
        EXPECT_EQ(At(102, 100 + l.centreY), kRed) << l.reversed << " " << l.value;
        // The opposite end must not be red, so a lever painted across both ends does not pass.
        EXPECT_NE(At(102, 100 + (l.centreY == 3 ? 13 : 3)), kRed);
    }
}

TEST_F(WidgetControl, TV3TitleTrimsToItsWidth)
{
    // Three checks together describe the trimming: the text fits into the width less 4, it is the
    // beginning of the original, and it is shorter, so letters were cut from the end only.
    CTV3ModuleLabel label("OSCILLATOR SECTION", 60, 12, 40, kSmallFontId, kDrawFill, false, 2);
    EXPECT_LE(Font::GetTextWidth(kSmallFontId, label.GetText()), 60 - 4);
    EXPECT_EQ(std::string("OSCILLATOR SECTION").find(label.GetText()), 0u);
    EXPECT_LT(std::string(label.GetText()).size(), std::string("OSCILLATOR SECTION").size());
    // Style bits 0 and 1 clear: kept whole.
    CTV3ModuleLabel whole("OSCILLATOR SECTION", 60, 12, 40, kSmallFontId, kAlignCentre, false, 2);
    EXPECT_STREQ(whole.GetText(), "OSCILLATOR SECTION");
    whole.SetText("VCF");
    EXPECT_STREQ(whole.GetText(), "VCF");
}

TEST_F(WidgetControl, DrawbarSteps)
{
    const struct
    {
        int16_t value;
        int16_t steps;
    } cases[] = {{-1, 0}, {0, 0}, {5, 5}, {8, 8}, {9, 8}, {300, 8}};
    for (const auto& c : cases) {
        DrawBar bar(kWhite, kRed, 0);
        bar.SetUIParameter(Held(1, 43, 10, c.value));
        EXPECT_EQ(bar.mSteps, c.steps) << c.value;
    }
    DrawBar* bar = Placed(new DrawBar(0x1111, kRed, kBlue), 50, 20);
    bar->SetUIParameter(Held(1, 43, 10, -1));
    EXPECT_EQ(At(50 + 6, 20 + 2), kBlue);  // the knob's frame at the top
    // CountOf includes both corners: columns 50 to 64 are 15, and rows 35 to 108 are 74. All of
    // them must be background, since with no steps pulled nothing shows under the knob.
    EXPECT_EQ(CountOf(0x1111, 50, 20 + 15, 64, 20 + 88), 15 * 74) << "no digits";
}

TEST_F(WidgetControl, StepBarFlagsAndStyles)
{
    // The second sequence, whose indexes start at 45, and step 17. One word holds the flags of 16
    // steps, so this step is bit 1 of the upper word, the mask 0x0002.
    CRectangleBar bar(1, 17, 1);
    const int32_t base = 45;
    bar.ParameterChanged(Held(1, 72, base + 15, 0x0002), 0x0002);
    EXPECT_EQ(bar.mFlagA, 1);
    // This sets the bit of step 16, the neighbour, so the flag of step 17 has to go out.
    bar.ParameterChanged(Held(1, 72, base + 15, 0x0001), 0x0001);
    EXPECT_EQ(bar.mFlagA, 0);
    bar.ParameterChanged(Held(1, 72, base + 17, 0x0002), 0x0002);
    EXPECT_EQ(bar.mFlagB, 1);
    // All bits are set but bit 1, so the gate is off for this step alone.
    bar.ParameterChanged(Held(1, 72, base + 19, 0xFFFD), static_cast<int16_t>(0xFFFD));
    EXPECT_EQ(bar.mGateOn, 0);
    bar.ParameterChanged(Held(1, 72, base + 9, 0), 0);
    EXPECT_EQ(bar.mSequenceOn, 0);
    // A loop length of 17 covers steps 0 to 16 and leaves step 17 outside; 18 takes it in.
    bar.ParameterChanged(Held(1, 55, 13, 17), 17);
    EXPECT_EQ(bar.mOutOfLoop, 1);
    bar.ParameterChanged(Held(1, 55, 13, 18), 18);
    EXPECT_EQ(bar.mOutOfLoop, 0);
    // The value of step n is at base + 21 + n, here 45 + 21 + 17 = 83.
    bar.ParameterChanged(Held(1, 72, base + 21 + 17, 9000), 9000);
    EXPECT_EQ(bar.GetValuePosition(), 9000);
    bar.ParameterChanged(Held(1, 72, 21, 100), 100);  // another sequence's step
    EXPECT_EQ(bar.GetValuePosition(), 9000);

    CRectangleBar zero(0, 0, 0);
    // SetStyle also resizes the bounds, and the size does not follow from the style alone: the
    // same style is 31 high for this bar and 61 for the other. SetLayout on the layers below works
    // likewise, with widths of 102 and 212.
    zero.SetStyle(2);
    EXPECT_EQ(zero.GetBounds().w, 5);
    EXPECT_EQ(zero.GetBounds().h, 31);
    bar.SetStyle(2);
    EXPECT_EQ(bar.GetBounds().h, 61);
    CBarGraphLayer layer(0);
    layer.SetLayout(2);
    EXPECT_EQ(layer.GetBounds().w, 102);
    CBarGraphLayer wide(1);
    wide.SetLayout(2);
    EXPECT_EQ(wide.GetBounds().w, 212);
    EXPECT_EQ(wide.GetBounds().h, 51);
}

TEST_F(WidgetControl, StepValueAtTheCentreDrawsTheZeroLineAndTheDot)
{
    CRectangleBar* bar = Placed(new CRectangleBar(0, 1, 1), 40, 40);
    // Step 1 of the first sequence is index 21 + 1 = 22, and 8128 is the centre value, an offset
    // of 0.
    bar->SetUIParameter(Held(1, 72, 22, 8128));
    bar->Draw();
    const int zero = 40 + 20;
    const Colour orange = 0x7CE0;
    const Colour cell = 0x72F5;
    // The zero line is 8 pixels wide, columns 40 to 47, and the dot's fill takes three of them out
    // of it.
    EXPECT_EQ(CountOf(orange, 40, zero, 47, zero), 8 - 3);  // the line but the dot's fill
    EXPECT_EQ(At(43, zero), cell);                            // the dot's fill
    EXPECT_EQ(At(43, zero - 2), orange);                      // its outline
    // The rows just beyond the dot, above here and below on the next line, hold no orange, so no
    // bar is drawn for an offset of 0.
    EXPECT_EQ(CountOf(orange, 40, zero - 4, 47, zero - 3), 0);
    EXPECT_EQ(CountOf(orange, 40, zero + 3, 47, zero + 4), 0);
}

TEST_F(WidgetControl, ZoneStripFollowsOnlyItsZoneParameters)
{
    Keyboard121Keys* keys = Placed(new Keyboard121Keys(Point{0, 0}), 20, 100);
    // Index 3 + 12 * zone + 2 is a zone's low key and the next one its high key. Only the changes
    // for target 0 and module 81 count, so the two calls after the high key, one with module 80
    // and one with target 1, must leave 36 and 47 alone.
    keys->ZoneParameterChanged(Held(0, 81, 3 + 12 * 2 + 2, 36), 36);
    keys->ZoneParameterChanged(Held(0, 81, 3 + 12 * 2 + 3, 47), 47);
    keys->ZoneParameterChanged(Held(0, 80, 3 + 2, 0), 0);
    keys->ZoneParameterChanged(Held(1, 81, 3 + 3, 127), 127);
    EXPECT_EQ(keys->mLowKey, 36);
    EXPECT_EQ(keys->mHighKey, 47);
    int first = -1;
    int last = -1;
    // The outermost white columns are taken over all rows, because a single row may be partly
    // covered by black keys.
    for (int y = 101; y <= 120; ++y)
        for (int x = 20; x < 20 + 191; ++x)
            if (At(x, y) == kWhite) {
                first = first < 0 || x < first ? x : first;
                last = x > last ? x : last;
            }
    // The octave from 36 to 47 fills columns 43 to 63 of the strip. Its last column is drawn as an
    // edge, so white may end before it, and column 64 already has the colour outside the zone.
    EXPECT_EQ(first, 20 + 43);
    EXPECT_LE(last, 20 + 63);
    EXPECT_EQ(At(20 + 63, 121 - 1), Palette::kLightGrey);  // the octave's last column is its edge
    EXPECT_EQ(At(20 + 64, 115), gMultiColorSoft);

    keys->ZoneParameterChanged(Held(0, 81, 3 + 12 * 2 + 2, 60), 60);  // high below low: no white key
    EXPECT_EQ(CountOf(kWhite, 20, 100, 210, 121), 0);

    KalvexHardwareSwitch look(true, 14);
    // The size passed in sets the width, while the height is smaller: 14 gives 14 by 12.
    EXPECT_EQ(look.GetBounds().w, 14);
    EXPECT_EQ(look.GetBounds().h, 12);
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
