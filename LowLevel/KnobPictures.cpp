// The pictures of the knobs drawn last and the faces of their styles, in fixed pools taken in turn.
#include "LowLevel/KnobPictures.h"

#include <cstring>

#include "LowLevel/CDisplay.h"
#include "LowLevel/ColourBlend.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

// Keeps finished knob pictures and their faces without pointers, so that a redraw can copy pixels.
// Draw puts back a whole picture if its slot still matches. Failing that, DrawFace restores the
// square and disc, or KeepFace takes them from the draw buffer; the pointer is drawn over them,
// and BlendRingAndKeep adds the ring and keeps the result. Callers hold plain indices into pools
// that are refilled in turn, so look and size are compared again at each use.
constexpr int32_t kLargestSide = 2 * KnobPictures::kLargestRadius + 3;  // the bounds grown by one pixel
constexpr int32_t kLargestPixels = kLargestSide * kLargestSide;

// The look and size are the key a later Draw must match; the pixels are rows of w without gaps,
// valid while used is set.
struct Slot
{
    bool used;
    KnobLook look;
    int16_t w;
    int16_t h;
    Colour pixels[kLargestPixels];
};

// The square and the disc of a style, and the same with the ring blended over them.
struct Face
{
    bool used;
    KnobLook style;
    int16_t w;
    int16_t h;
    Colour base[kLargestPixels];
    Colour ringed[kLargestPixels];
};

constexpr Colour kColourBits = 0x7FFF;

// The rounding blend at alpha 0 gives back every colour of bits 0-14.
constexpr bool AlphaZeroKeepsEveryColour()
{
    // Each of the 32 levels is tried in all three channels at once, level 1 as 0x0421, against the
    // brightest and the darkest blend colour.
    for (uint32_t channel = 0; channel < 32; ++channel) {
        const Colour grey = static_cast<Colour>(channel << 10 | channel << 5 | channel);
        if (BlendRounding(grey, kColourBits, 0) != grey || BlendRounding(grey, 0, 0) != grey)
            return false;
    }
    return true;
}
static_assert(AlphaZeroKeepsEveryColour(), "a pixel the ring does not cover is left as it is");

Slot sSlots[KnobPictures::kSlotCount];
int32_t sNextSlot = 0;
Face sFaces[KnobPictures::kFaceCount];
int32_t sNextFace = 0;
bool sEnabled = true;

bool Holds(const Face& inFace, const KnobLook& inLook, const Rect& inArea)
{
    // The position on screen is not compared, so equal knobs in different places share one face.
    return inFace.used && inFace.style.SameStyle(inLook) && inFace.w == inArea.w && inFace.h == inArea.h;
}

// The face given when it holds the look's style, else null.
const Face* FaceAt(int16_t inFace, const KnobLook& inLook, const Rect& inArea)
{
    // The range test comes first, so an index that names no face never reaches the array.
    return inFace >= 0 && inFace < KnobPictures::kFaceCount && Holds(sFaces[inFace], inLook, inArea) ? &sFaces[inFace]
                                                                                                       : nullptr;
}

// The ring's coverage of each of its pixels, and where its rows start in the area's pixels.
struct RingPlace
{
    const uint8_t* coverage;
    int32_t w;
    int32_t h;
    int32_t first;  // the area pixel under the ring's first pixel
};

RingPlace PlaceRing(const KnobLook& inLook, const Rect& inArea)
{
    // The ring sits one row down and one column in: for an area 25 wide its first pixel is 25 + 1
    // = 26.
    return RingPlace{static_cast<const uint8_t*>(inLook.ring->data), inLook.ring->width, inLook.ring->height,
                     inArea.w + 1};
}

}  // namespace

bool KnobLook::operator==(const KnobLook& inOther) const
{
    return SameStyle(inOther) && pointer == inOther.pointer && twoValues == inOther.twoValues &&
           position == inOther.position && secondPosition == inOther.secondPosition;
}

// Leaves out the pointer and the positions, so knobs at different values can share a face.
bool KnobLook::SameStyle(const KnobLook& inOther) const
{
    return ring == inOther.ring && radius == inOther.radius && surround == inOther.surround && face == inOther.face &&
           ringColour == inOther.ringColour;
}

bool KnobPictures::CanKeep(const KnobLook& inLook, const Rect& inArea)
{
    // The size limits protect the fixed pixel arrays, and the screen limits the ring blend, which
    // writes to the buffer without clipping. The ring needs a one-pixel margin: a mask 23 wide
    // needs an area of at least 25. Its coverage is read as one byte per pixel, hence the test of
    // the kind.
    return sEnabled && inLook.radius >= 0 && inLook.radius <= kLargestRadius && inArea.w > 0 && inArea.h > 0 &&
           inArea.w <= kLargestSide && inArea.h <= kLargestSide && inLook.ring != nullptr &&
           inLook.ring->kind == kAlphaMask8 && inLook.ring->width + 2 <= inArea.w &&
           inLook.ring->height + 2 <= inArea.h && inArea.x >= 0 && inArea.y >= 0 &&
           inArea.x + inArea.w <= kScreenWidth && inArea.y + inArea.h <= kScreenHeight && CDisplay::HasDrawBuffer();
}

bool KnobPictures::Draw(int16_t inSlot, const KnobLook& inLook, const Rect& inArea)
{
    if (inSlot < 0 || inSlot >= kSlotCount || !sSlots[inSlot].used)
        return false;
    const Slot& slot = sSlots[inSlot];
    // The slot may have been refilled for another knob since the caller got its index.
    if (!(slot.look == inLook) || slot.w != inArea.w || slot.h != inArea.h)
        return false;
    Rect area = inArea;
    CDisplay::CopyBufferToRect(area, slot.pixels, kLargestPixels);
    return true;
}

bool KnobPictures::DrawFace(int16_t& ioFace, const KnobLook& inLook, const Rect& inArea)
{
    // The caller's index is tried first; the search runs when that face has been replaced or none
    // was given. ioFace changes only on a hit.
    if (FaceAt(ioFace, inLook, inArea) == nullptr) {
        int16_t found = kNoFace;
        for (int16_t face = 0; face < kFaceCount && found == kNoFace; ++face)
            found = Holds(sFaces[face], inLook, inArea) ? face : kNoFace;
        if (found == kNoFace)
            return false;
        ioFace = found;
    }
    Rect area = inArea;
    CDisplay::CopyBufferToRect(area, sFaces[ioFace].base, kLargestPixels);
    return true;
}

int16_t KnobPictures::KeepFace(const KnobLook& inLook, const Rect& inArea)
{
    const int16_t index = static_cast<int16_t>(sNextFace);
    // Faces are replaced in turn, whether or not a knob still refers to the old one.
    sNextFace = (sNextFace + 1) % kFaceCount;
    Face& face = sFaces[index];
    Rect area = inArea;
    // The buffer must show the square and disc alone here: a pointer or ring already drawn would
    // become part of the face.
    CDisplay::CopyRectToBuffer(area, face.base, kLargestPixels);
    for (int32_t i = 0; i < inArea.w * inArea.h; ++i)
        face.ringed[i] = face.base[i];
    // Blending the ring once here lets later redraws copy it wherever the pointer left the face
    // unchanged.
    const RingPlace ring = PlaceRing(inLook, inArea);
    for (int32_t row = 0; row < ring.h; ++row)
        for (int32_t column = 0; column < ring.w; ++column) {
            const int32_t i = ring.first + row * inArea.w + column;
            face.ringed[i] = BlendRounding(face.base[i], inLook.ringColour, ring.coverage[row * ring.w + column]);
        }
    face.style = inLook;
    face.w = inArea.w;
    face.h = inArea.h;
    face.used = true;
    return index;
}

int16_t KnobPictures::BlendRingAndKeep(int16_t inFace, const KnobLook& inLook, const Rect& inArea)
{
    // Returns before the blend, so on kNoSlot the ring has not been drawn.
    if (!CanKeep(inLook, inArea))
        return kNoSlot;
    const int32_t index = sNextSlot;
    sNextSlot = (sNextSlot + 1) % kSlotCount;
    Slot& slot = sSlots[index];
    // May be null if the face was replaced in the meantime; each ring pixel is then blended from
    // the buffer, which needs no face.
    const Face* face = FaceAt(inFace, inLook, inArea);
    const RingPlace ring = PlaceRing(inLook, inArea);
    const Colour colour = inLook.ringColour;
    // The area lies wholly in the draw buffer: the ring is blended there, one pixel in from its corner.
    Colour* const first = CDisplay::sScreenBufferPtr + (inArea.y + 1) * kScreenWidth + inArea.x + 1;
    for (int32_t row = 0; row < ring.h; ++row) {
        // Buffer rows are a screen width apart, while the face's rows are inArea.w apart.
        Colour* const out = first + row * kScreenWidth;
        const uint8_t* const coverage = ring.coverage + row * ring.w;
        if (face == nullptr) {
            for (int32_t column = 0; column < ring.w; ++column)
                out[column] = BlendRounding(out[column], colour, coverage[column]);
            continue;
        }
        const Colour* const base = face->base + ring.first + row * inArea.w;
        const Colour* const ringed = face->ringed + ring.first + row * inArea.w;
        // Most rows miss the pointer: the whole row is still the face's.
        if (std::memcmp(out, base, sizeof(Colour) * ring.w) == 0) {
            std::memcpy(out, ringed, sizeof(Colour) * ring.w);
            continue;
        }
        // A pixel the pointer changed inside the ring (coverage 0) keeps its colour.
        for (int32_t column = 0; column < ring.w; ++column)
            if (out[column] == base[column])
                out[column] = ringed[column];
            else if (coverage[column] != 0 || (out[column] & ~kColourBits) != 0)
                out[column] = BlendRounding(out[column], colour, coverage[column]);
    }
    // Copied after the ring is blended, so that Draw gives back the complete knob.
    Rect area = inArea;
    CDisplay::CopyRectToBuffer(area, slot.pixels, kLargestPixels);
    slot.look = inLook;
    slot.w = inArea.w;
    slot.h = inArea.h;
    slot.used = true;
    return static_cast<int16_t>(index);
}

void KnobPictures::SetEnabled(bool inEnabled)
{
    // Read by CanKeep alone; pictures already kept stay until Forget.
    sEnabled = inEnabled;
}

bool KnobPictures::IsEnabled()
{
    return sEnabled;
}

void KnobPictures::Forget()
{
    // Clearing the flags is enough: indices still held by callers fail their next check, and the
    // old pixels are overwritten when the entry is reused.
    for (Slot& slot : sSlots)
        slot.used = false;
    for (Face& face : sFaces)
        face.used = false;
    sNextSlot = 0;
    sNextFace = 0;
}

}  // namespace UC
