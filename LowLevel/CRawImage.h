// Pictures: raw pictures copied as they are, alpha pictures blended, and raw pictures tiled over an area.
#pragma once

#include "LowLevel/CGraphic.h"

namespace UC {

class CRawImage : public CGraphic
{
public:
    explicit CRawImage(const Image* inImage);
    void DrawContent() override;

    const Image* mImage;
};

class CRawImageAlpha : public CGraphic
{
public:
    explicit CRawImageAlpha(const AlphaImage* inImage);
    void DrawContent() override;

    const AlphaImage* mImage;
};

class CTexture : public CGraphic
{
public:
    CTexture(const Rect& inRect, const Image* inImage);
    void DrawContent() override;

    const Image* mImage;
    int32_t mTileWidth;
    int32_t mTileHeight;
    int32_t mColumns;
    int32_t mRows;
    int32_t mRemainingWidth;
    int32_t mRemainingHeight;
};

}  // namespace UC
