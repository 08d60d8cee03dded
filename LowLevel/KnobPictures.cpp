// The pictures of the knobs drawn last, in a fixed pool of slots taken in turn.
#include "LowLevel/KnobPictures.h"

#include "LowLevel/CDisplay.h"

namespace UC {
namespace {

constexpr int32_t kLargestSide = 2 * KnobPictures::kLargestRadius + 3;  // the bounds grown by one pixel

struct Slot
{
    bool used;
    KnobLook look;
    int16_t w;
    int16_t h;
    Colour pixels[kLargestSide * kLargestSide];
};

Slot sSlots[KnobPictures::kSlotCount];
int32_t sNext = 0;

}  // namespace

bool KnobLook::operator==(const KnobLook& inOther) const
{
    return ring == inOther.ring && radius == inOther.radius && surround == inOther.surround &&
           face == inOther.face && pointer == inOther.pointer && ringColour == inOther.ringColour &&
           twoValues == inOther.twoValues && position == inOther.position &&
           secondPosition == inOther.secondPosition;
}

bool KnobPictures::CanKeep(const KnobLook& inLook, const Rect& inArea)
{
    return inLook.radius >= 0 && inLook.radius <= kLargestRadius && inArea.w > 0 && inArea.h > 0 && inArea.w <= kLargestSide &&
           inArea.h <= kLargestSide && inArea.x >= 0 && inArea.y >= 0 && inArea.x + inArea.w <= kScreenWidth &&
           inArea.y + inArea.h <= kScreenHeight && CDisplay::HasDrawBuffer();
}

bool KnobPictures::Draw(int16_t inSlot, const KnobLook& inLook, const Rect& inArea)
{
    if (inSlot < 0 || inSlot >= kSlotCount || !sSlots[inSlot].used)
        return false;
    const Slot& slot = sSlots[inSlot];
    if (!(slot.look == inLook) || slot.w != inArea.w || slot.h != inArea.h)
        return false;
    Rect area = inArea;
    CDisplay::CopyBufferToRect(area, slot.pixels, kLargestSide * kLargestSide);
    return true;
}

int16_t KnobPictures::Keep(const KnobLook& inLook, const Rect& inArea)
{
    const int32_t index = sNext;
    sNext = (sNext + 1) % kSlotCount;
    Slot& slot = sSlots[index];
    Rect area = inArea;
    CDisplay::CopyRectToBuffer(area, slot.pixels, kLargestSide * kLargestSide);
    slot.look = inLook;
    slot.w = inArea.w;
    slot.h = inArea.h;
    slot.used = true;
    return static_cast<int16_t>(index);
}

void KnobPictures::Forget()
{
    for (Slot& slot : sSlots)
        slot.used = false;
    sNext = 0;
}

}  // namespace UC
