#pragma once

// The graphics processor: a software rasteriser that draws into an embedded frame buffer of
// 640 x 528 pixels (24-bit colour, 24-bit depth) and copies it out to textures and to the external
// frame buffer that the video interface shows.
//
// Drawing is synchronous: a primitive is drawn as soon as its last vertex arrives, so there is no
// end call and a vertex count of 0 is legal. The FIFO, draw-done, cache, metric, copy-filter, gamma
// and jitter calls keep no state that changes a picture. Bad ids are ignored; a vertex without a
// colour or texture is white, one without a normal or coordinate gets 0; non-finite vertices are
// dropped. Clip space is |x|, |y| <= w and -w <= z <= 0, inclusive; screen y grows downward; pixel
// centres lie at +0.5 with the top-left fill rule; front faces are clockwise on screen.

#include <cstddef>
#include <cstdint>

extern "C"
{
    using GXBool = uint8_t;
    inline constexpr GXBool GX_FALSE = 0;
    inline constexpr GXBool GX_TRUE = 1;
    inline constexpr GXBool GX_DISABLE = 0;
    inline constexpr GXBool GX_ENABLE = 1;

    /// Colours are r, g, b, a bytes in that order.
    struct GXColor
    {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        uint8_t a = 0;
    };

    // ---- Render modes ----------------------------------------------------------------------------

    enum GXTvMode : uint32_t
    {
        VI_TVMODE_NTSC_INT = 0,
        VI_TVMODE_NTSC_DS = 1,
        VI_TVMODE_PAL_INT = 4,
        VI_TVMODE_PAL_DS = 5,
        VI_TVMODE_MPAL_INT = 8,
        VI_TVMODE_MPAL_DS = 9,
    };

    enum GXXfbMode : uint32_t
    {
        VI_XFBMODE_SF = 0,  // single field
        VI_XFBMODE_DF = 1,  // double field
    };

    /// How a picture is drawn and shown. Bit 0 of the TV mode is set for the non-interlaced modes.
    struct GXRenderModeObj
    {
        GXTvMode viTVmode = VI_TVMODE_NTSC_INT;
        uint16_t fbWidth = 0;    // pixels of a line in both frame buffers
        uint16_t efbHeight = 0;  // lines drawn
        uint16_t xfbHeight = 0;  // lines shown; the display copy scales efbHeight to it
        uint16_t viXOrigin = 0;
        uint16_t viYOrigin = 0;
        uint16_t viWidth = 0;
        uint16_t viHeight = 0;
        GXXfbMode xFBmode = VI_XFBMODE_SF;
        uint8_t field_rendering = 0;
        uint8_t aa = 0;
        uint8_t sample_pattern[12][2] = {};
        uint8_t vfilter[7] = {};
    };

    extern GXRenderModeObj GXNtsc480IntDf;
    extern GXRenderModeObj GXMpal480IntDf;

    /// Copies `in` to `out` with `horizontal` pixels taken from each side and `vertical` lines from the
    /// top and the bottom of what is shown; the drawn height shrinks in proportion.
    void GXAdjustForOverscan(const GXRenderModeObj* in, GXRenderModeObj* out, uint16_t horizontal, uint16_t vertical);

    // ---- Start, FIFO and synchronisation (nothing to do: drawing is synchronous) -------------------

    /// Where commands would queue on the console. Only the bounds are kept.
    struct GXFifoObj
    {
        void* base = nullptr;
        uint32_t size = 0;
        uint32_t highWatermark = 0;
        uint32_t lowWatermark = 0;
        void* readPointer = nullptr;
        void* writePointer = nullptr;
    };

    /// Resets every state to its default: identity matrices, no culling, one colour channel passing the
    /// vertex colour unlit, one stage passing it on, depth test less-or-equal with writes, no blending,
    /// the whole frame buffer as viewport and scissor. May be called again at any time.
    GXFifoObj* GXInit(void* base, uint32_t size);
    void GXInitFifoBase(GXFifoObj* fifo, void* base, uint32_t size);
    void GXInitFifoPtrs(GXFifoObj* fifo, void* readPointer, void* writePointer);
    void GXInitFifoLimits(GXFifoObj* fifo, uint32_t highWatermark, uint32_t lowWatermark);
    void GXSetCPUFifo(GXFifoObj* fifo);
    void GXSetGPFifo(GXFifoObj* fifo);
    void GXSaveCPUFifo(GXFifoObj* fifo);
    void GXDisableBreakPt();
    void GXFlush();
    void GXSetDrawSync(uint16_t token);
    void GXSetDrawDone();
    void GXWaitDrawDone();
    void GXDrawDone();
    /// Drops whatever of the frame is still queued; the reset sequence calls it before it waits for the drawing.
    void GXAbortFrame();
    void GXPixModeSync();
    void GXInvalidateVtxCache();

    /// Nothing to do: texels are decoded once, and memory that changes is flushed from the data cache
    /// (DCFlushRange, DCStoreRange) or written by GXCopyTex, either of which forgets what was decoded.
    void GXInvalidateTexAll();

    enum GXPerf0 : uint32_t
    {
        GX_PERF0_NONE = 35,
    };

    enum GXPerf1 : uint32_t
    {
        GX_PERF1_NONE = 21,
    };

    /// Metrics count nothing; both results read 0.
    void GXSetGPMetric(GXPerf0 perf0, GXPerf1 perf1);
    void GXClearGPMetric();
    void GXReadGPMetric(uint32_t* count0, uint32_t* count1);

    // ---- Vertices --------------------------------------------------------------------------------

    enum GXAttr : uint32_t
    {
        GX_VA_POS = 9,
        GX_VA_NRM = 10,
        GX_VA_CLR0 = 11,
        GX_VA_CLR1 = 12,
        GX_VA_TEX0 = 13,
        GX_VA_TEX1 = 14,
        GX_VA_TEX2 = 15,
        GX_VA_TEX3 = 16,
        GX_VA_TEX4 = 17,
        GX_VA_TEX5 = 18,
        GX_VA_TEX6 = 19,
        GX_VA_TEX7 = 20,
    };

    enum GXAttrType : uint32_t
    {
        GX_NONE = 0,
        GX_DIRECT = 1,
        GX_INDEX8 = 2,
        GX_INDEX16 = 3,
    };

    enum GXVtxFmt : uint32_t
    {
        GX_VTXFMT0 = 0,
        GX_VTXFMT1,
        GX_VTXFMT2,
        GX_VTXFMT3,
        GX_VTXFMT4,
        GX_VTXFMT5,
        GX_VTXFMT6,
        GX_VTXFMT7,
        GX_MAX_VTXFMT,
    };

    enum GXCompCnt : uint32_t
    {
        GX_POS_XY = 0,
        GX_POS_XYZ = 1,
        GX_NRM_XYZ = 0,
        GX_CLR_RGB = 0,
        GX_CLR_RGBA = 1,
        GX_TEX_S = 0,
        GX_TEX_ST = 1,
    };

    /// Component types: the first five for positions, normals and texture coordinates, the others for
    /// colours. Fixed-point components carry the fraction bits that `GXSetVtxAttrFmt` gives.
    enum GXCompType : uint32_t
    {
        GX_U8 = 0,
        GX_S8 = 1,
        GX_U16 = 2,
        GX_S16 = 3,
        GX_F32 = 4,
        GX_RGB8 = 1,
        GX_RGBA8 = 5,
    };

    enum GXPrimitive : uint8_t
    {
        GX_QUADS = 0x80,
        GX_TRIANGLES = 0x90,
        GX_TRIANGLESTRIP = 0x98,
        GX_LINES = 0xA8,
        GX_LINESTRIP = 0xB0,
    };

    /// Which attributes a vertex carries and how: directly or as an index into the attribute's array.
    void GXClearVtxDesc();
    void GXSetVtxDesc(GXAttr attribute, GXAttrType type);
    void GXSetVtxAttrFmt(GXVtxFmt format, GXAttr attribute, GXCompCnt count, GXCompType type, uint8_t fractionBits);

    /// An array of an indexed attribute, read when a vertex that indexes it arrives.
    void GXSetArray(GXAttr attribute, const void* base, uint8_t stride);

    /// Begins `count` vertices of `format` with the current descriptor. Each vertex then writes its
    /// attributes in the order position, normal, colour 0, colour 1, texture coordinates 0 to 7, each in
    /// the form that descriptor and format give; the primitive is drawn when its last vertex is complete.
    /// Quads are drawn as two triangles (0, 1, 2) and (0, 2, 3).
    void GXBegin(GXPrimitive primitive, GXVtxFmt format, uint16_t count);

    void GXPosition3f32(float x, float y, float z);
    void GXPosition2f32(float x, float y);
    void GXPosition3s16(int16_t x, int16_t y, int16_t z);
    void GXPosition2s16(int16_t x, int16_t y);
    void GXPosition1x16(uint16_t index);
    void GXPosition1x8(uint8_t index);
    void GXNormal3f32(float x, float y, float z);
    void GXNormal3s16(int16_t x, int16_t y, int16_t z);
    void GXNormal1x16(uint16_t index);
    void GXNormal1x8(uint8_t index);
    void GXColor4u8(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void GXColor3u8(uint8_t r, uint8_t g, uint8_t b);
    void GXColor1u32(uint32_t rgba);  // 0xRRGGBBAA
    void GXColor1x16(uint16_t index);
    void GXColor1x8(uint8_t index);
    void GXTexCoord2f32(float s, float t);
    void GXTexCoord2s16(int16_t s, int16_t t);
    void GXTexCoord2u8(uint8_t s, uint8_t t);
    void GXTexCoord1x16(uint16_t index);
    void GXTexCoord1x8(uint8_t index);

    // ---- Display lists ---------------------------------------------------------------------------

    /// Records descriptors, attribute formats, array pointers and primitives with their vertex data into
    /// `list` (32-byte aligned) instead of applying or drawing them; other calls take effect at once.
    /// A list holds no reference to the state it was recorded in, so it may be copied elsewhere.
    void GXBeginDisplayList(void* list, uint32_t capacity);

    /// The size of the list, padded to 32 bytes (an empty list is 32 bytes); 0 when it did not fit.
    uint32_t GXEndDisplayList();

    /// Applies and draws what the list recorded. Arrays are read now, not when it was recorded.
    void GXCallDisplayList(const void* list, uint32_t size);

    // ---- Matrices --------------------------------------------------------------------------------

    /// Matrix ids. Position and normal matrices step by 3, as do texture matrices; id 60 is a fixed
    /// identity. Post-transform matrices have ids of their own from 64.
    enum GXPosNrmMtx : uint32_t
    {
        GX_PNMTX0 = 0,
        GX_PNMTX1 = 3,
        GX_PNMTX2 = 6,
        GX_PNMTX3 = 9,
        GX_PNMTX4 = 12,
        GX_PNMTX5 = 15,
        GX_PNMTX6 = 18,
        GX_PNMTX7 = 21,
        GX_PNMTX8 = 24,
        GX_PNMTX9 = 27,
    };

    enum GXTexMtx : uint32_t
    {
        GX_TEXMTX0 = 30,
        GX_TEXMTX1 = 33,
        GX_TEXMTX2 = 36,
        GX_TEXMTX3 = 39,
        GX_TEXMTX4 = 42,
        GX_TEXMTX5 = 45,
        GX_TEXMTX6 = 48,
        GX_TEXMTX7 = 51,
        GX_TEXMTX8 = 54,
        GX_TEXMTX9 = 57,
        GX_IDENTITY = 60,
    };

    enum GXPTTexMtx : uint32_t
    {
        GX_PTTEXMTX0 = 64,
        GX_PTTEXMTX19 = 121,  // the post matrices step by 3 from 64 to here
        GX_PTIDENTITY = 125,
    };

    enum GXTexMtxType : uint32_t
    {
        GX_MTX3x4 = 0,
        GX_MTX2x4 = 1,
    };

    enum GXProjectionType : uint32_t
    {
        GX_PERSPECTIVE = 0,
        GX_ORTHOGRAPHIC = 1,
    };

    /// Matrices are row-major with column vectors: a point p maps to m (p, 1).
    void GXLoadPosMtxImm(const float matrix[3][4], uint32_t id);

    /// The upper 3 x 3 of `matrix` transforms normals of the position matrix `id`.
    void GXLoadNrmMtxImm(const float matrix[3][4], uint32_t id);

    /// A texture matrix (ids 30 to 57, 2 or 3 rows) or a post-transform matrix (64 to 121, 3 rows).
    void GXLoadTexMtxImm(const float matrix[][4], uint32_t id, GXTexMtxType type);

    /// The position and normal matrix that vertices use.
    void GXSetCurrentMtx(uint32_t id);

    /// Eye to clip space. Both types apply the whole 4 x 4 matrix.
    void GXSetProjection(const float matrix[4][4], GXProjectionType type);

    // ---- Viewport, clipping and culling ----------------------------------------------------------

    /// Depth goes from `nearZ` at the near plane to `farZ` at the far one, both within 0 to 1.
    void GXSetViewport(float left, float top, float width, float height, float nearZ, float farZ);
    void GXSetViewportJitter(float left, float top, float width, float height, float nearZ, float farZ, uint32_t field);
    void GXSetScissor(uint32_t left, uint32_t top, uint32_t width, uint32_t height);

    enum GXClipMode : uint32_t
    {
        GX_CLIP_ENABLE = 0,
        GX_CLIP_DISABLE = 1,
    };

    /// Clipping stays on whatever the mode: geometry through the near plane must never wrap around.
    void GXSetClipMode(GXClipMode mode);

    enum GXCullMode : uint32_t
    {
        GX_CULL_NONE = 0,
        GX_CULL_FRONT = 1,
        GX_CULL_BACK = 2,
        GX_CULL_ALL = 3,
    };

    void GXSetCullMode(GXCullMode mode);

    // ---- Lighting --------------------------------------------------------------------------------

    enum GXChannelID : uint32_t
    {
        GX_COLOR0 = 0,
        GX_COLOR1 = 1,
        GX_ALPHA0 = 2,
        GX_ALPHA1 = 3,
        GX_COLOR0A0 = 4,
        GX_COLOR1A1 = 5,
        GX_COLOR_NULL = 0xFF,
    };

    enum GXColorSrc : uint32_t
    {
        GX_SRC_REG = 0,
        GX_SRC_VTX = 1,
    };

    enum GXDiffuseFn : uint32_t
    {
        GX_DF_NONE = 0,
        GX_DF_SIGN = 1,
        GX_DF_CLAMP = 2,
    };

    enum GXAttnFn : uint32_t
    {
        GX_AF_SPEC = 0,  // as spot, with the light's direction taken for the half-angle
        GX_AF_SPOT = 1,
        GX_AF_NONE = 2,
    };

    enum GXLightID : uint32_t
    {
        GX_LIGHT0 = 0x01,
        GX_LIGHT1 = 0x02,
        GX_LIGHT2 = 0x04,
        GX_LIGHT3 = 0x08,
        GX_LIGHT4 = 0x10,
        GX_LIGHT5 = 0x20,
        GX_LIGHT6 = 0x40,
        GX_LIGHT7 = 0x80,
        GX_LIGHT_NULL = 0,
    };

    enum GXDistAttnFn : uint32_t
    {
        GX_DA_OFF = 0,
        GX_DA_GENTLE = 1,
        GX_DA_MEDIUM = 2,
        GX_DA_STEEP = 3,
    };

    /// A light in eye space. Attenuation is max(0, a0 + a1 c + a2 c^2) / (k0 + k1 d + k2 d^2), with c the
    /// cosine between the light's direction and the way to the vertex and d the vertex's distance.
    struct GXLightObj
    {
        GXColor color{};
        float position[3] = {};
        float direction[3] = {};
        float a[3] = {1.0f, 0.0f, 0.0f};
        float k[3] = {1.0f, 0.0f, 0.0f};
    };

    void GXInitLightColor(GXLightObj* light, GXColor color);
    void GXInitLightPos(GXLightObj* light, float x, float y, float z);
    void GXInitLightDir(GXLightObj* light, float x, float y, float z);
    void GXInitLightAttn(GXLightObj* light, float a0, float a1, float a2, float k0, float k1, float k2);
    void GXInitLightAttnA(GXLightObj* light, float a0, float a1, float a2);

    /// Distance fall-off that leaves `brightness` (0 to 1) of the light at `distance`. Medium has
    /// k0 = 1, k1 = (1 - b) / (2 b r), k2 = k1 / r; an unusable distance or brightness turns it off.
    void GXInitLightDistAttn(GXLightObj* light, float distance, float brightness, GXDistAttnFn function);
    void GXLoadLightObjImm(const GXLightObj* light, GXLightID id);

    /// Two channels, each with colour and alpha apart. Lit is material x clamp(ambient + the sum over
    /// the lights of the mask of attenuation x diffuse x light colour), also with no lights on; unlit
    /// is the material. Normals are renormalised after their matrix.
    void GXSetNumChans(uint8_t count);
    void GXSetChanCtrl(GXChannelID channel, GXBool lit, GXColorSrc ambientSource, GXColorSrc materialSource,
                       uint32_t lightMask, GXDiffuseFn diffuse, GXAttnFn attenuation);
    void GXSetChanAmbColor(GXChannelID channel, GXColor color);
    void GXSetChanMatColor(GXChannelID channel, GXColor color);

    // ---- Texture coordinate generation -----------------------------------------------------------

    enum GXTexCoordID : uint32_t
    {
        GX_TEXCOORD0 = 0,
        GX_TEXCOORD1,
        GX_TEXCOORD2,
        GX_TEXCOORD3,
        GX_TEXCOORD4,
        GX_TEXCOORD5,
        GX_TEXCOORD6,
        GX_TEXCOORD7,
        GX_MAX_TEXCOORD,
        GX_TEXCOORD_NULL = 0xFF,
    };

    enum GXTexGenType : uint32_t
    {
        GX_TG_MTX3x4 = 0,  // divided by its third row at each pixel
        GX_TG_MTX2x4 = 1,
    };

    enum GXTexGenSrc : uint32_t
    {
        GX_TG_POS = 0,  // the position before its matrix
        GX_TG_NRM = 1,  // the normal before its matrix
        GX_TG_TEX0 = 4,
        GX_TG_TEX1,
        GX_TG_TEX2,
        GX_TG_TEX3,
        GX_TG_TEX4,
        GX_TG_TEX5,
        GX_TG_TEX6,
        GX_TG_TEX7,
    };

    void GXSetNumTexGens(uint8_t count);

    /// Texture coordinate `coord` = post x normalise?(matrix x source).
    void GXSetTexCoordGen2(GXTexCoordID coord, GXTexGenType type, GXTexGenSrc source, uint32_t matrix, GXBool normalise,
                           uint32_t postMatrix);
    void GXSetTexCoordGen(GXTexCoordID coord, GXTexGenType type, GXTexGenSrc source, uint32_t matrix);

    // ---- Texture stages --------------------------------------------------------------------------

    enum GXTevStageID : uint32_t
    {
        GX_TEVSTAGE0 = 0,
        GX_TEVSTAGE1,
        GX_TEVSTAGE2,
        GX_TEVSTAGE3,
        GX_TEVSTAGE4,
        GX_TEVSTAGE5,
        GX_TEVSTAGE6,
        GX_TEVSTAGE7,
        GX_MAX_TEVSTAGE,
    };

    enum GXTexMapID : uint32_t
    {
        GX_TEXMAP0 = 0,
        GX_TEXMAP1,
        GX_TEXMAP2,
        GX_TEXMAP3,
        GX_TEXMAP4,
        GX_TEXMAP5,
        GX_TEXMAP6,
        GX_TEXMAP7,
        GX_MAX_TEXMAP,
        GX_TEXMAP_NULL = 0xFF,
    };

    enum GXTevMode : uint32_t
    {
        GX_MODULATE = 0,  // texture x rasterised colour, alpha too
        GX_REPLACE = 3,   // the texture
        GX_PASSCLR = 4,   // the rasterised colour
    };

    /// Colour inputs of a stage; a stage's result is d + (1 - c) a + c b, each input 0 to 1.
    enum GXTevColorArg : uint32_t
    {
        GX_CC_CPREV = 0,
        GX_CC_APREV = 1,
        GX_CC_TEXC = 8,
        GX_CC_TEXA = 9,
        GX_CC_RASC = 10,
        GX_CC_RASA = 11,
        GX_CC_ONE = 12,
        GX_CC_HALF = 13,
        GX_CC_KONST = 14,
        GX_CC_ZERO = 15,
    };

    enum GXTevAlphaArg : uint32_t
    {
        GX_CA_APREV = 0,
        GX_CA_TEXA = 4,
        GX_CA_RASA = 5,
        GX_CA_KONST = 6,
        GX_CA_ZERO = 7,
    };

    enum GXTevOp : uint32_t
    {
        GX_TEV_ADD = 0,
        GX_TEV_SUB = 1,  // d - ((1 - c) a + c b)
    };

    enum GXTevBias : uint32_t
    {
        GX_TB_ZERO = 0,
        GX_TB_ADDHALF = 1,
        GX_TB_SUBHALF = 2,
    };

    enum GXTevScale : uint32_t
    {
        GX_CS_SCALE_1 = 0,
        GX_CS_SCALE_2 = 1,
        GX_CS_SCALE_4 = 2,
        GX_CS_DIVIDE_2 = 3,
    };

    /// Stages write the previous-stage register, which the next stage reads and the last one leaves as
    /// the pixel's colour.
    enum GXTevRegID : uint32_t
    {
        GX_TEVPREV = 0,
    };

    enum GXTevKColorID : uint32_t
    {
        GX_KCOLOR0 = 0,
        GX_KCOLOR1,
        GX_KCOLOR2,
        GX_KCOLOR3,
        GX_MAX_KCOLOR,
    };

    enum GXTevKColorSel : uint32_t
    {
        GX_TEV_KCSEL_K0 = 12,
        GX_TEV_KCSEL_K1 = 13,
        GX_TEV_KCSEL_K2 = 14,
        GX_TEV_KCSEL_K3 = 15,
    };

    enum GXTevKAlphaSel : uint32_t
    {
        GX_TEV_KASEL_K0_A = 28,
        GX_TEV_KASEL_K1_A = 29,
        GX_TEV_KASEL_K2_A = 30,
        GX_TEV_KASEL_K3_A = 31,
    };

    void GXSetNumTevStages(uint8_t count);

    /// Which coordinate samples which map for a stage, and which channel is its rasterised colour.
    void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, GXTexMapID map, GXChannelID channel);
    void GXSetTevOp(GXTevStageID stage, GXTevMode mode);
    void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d);
    void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d);
    void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp,
                         GXTevRegID out);
    void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp,
                         GXTevRegID out);
    void GXSetTevKColor(GXTevKColorID id, GXColor color);
    void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel select);
    void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel select);

    // ---- Textures --------------------------------------------------------------------------------

    /// Texel formats, stored as the console stores them: big-endian 32-byte tiles row by row, the mip
    /// levels following each other.
    enum GXTexFmt : uint32_t
    {
        GX_TF_I4 = 0,
        GX_TF_I8 = 1,
        GX_TF_IA4 = 2,
        GX_TF_IA8 = 3,
        GX_TF_RGB565 = 4,
        GX_TF_RGB5A3 = 5,
        GX_TF_RGBA8 = 6,
        GX_TF_CMPR = 14,
    };

    enum GXCITexFmt : uint32_t
    {
        GX_TF_C4 = 8,
        GX_TF_C8 = 9,
        GX_TF_C14X2 = 10,
    };

    enum GXTlutFmt : uint32_t
    {
        GX_TL_IA8 = 0,
        GX_TL_RGB565 = 1,
        GX_TL_RGB5A3 = 2,
    };

    /// Palette tables: 0 to 15 hold up to 256 entries each, the big ones up to 16,384.
    enum GXTlut : uint32_t
    {
        GX_TLUT0 = 0,
        GX_TLUT1,
        GX_TLUT2,
        GX_TLUT3,
        GX_TLUT4,
        GX_TLUT5,
        GX_TLUT6,
        GX_TLUT7,
        GX_TLUT8,
        GX_TLUT9,
        GX_TLUT10,
        GX_TLUT11,
        GX_TLUT12,
        GX_TLUT13,
        GX_TLUT14,
        GX_TLUT15,
        GX_BIGTLUT0,
        GX_BIGTLUT1,
        GX_BIGTLUT2,
        GX_BIGTLUT3,
    };

    enum GXTexWrapMode : uint32_t
    {
        GX_CLAMP = 0,
        GX_REPEAT = 1,
        GX_MIRROR = 2,
    };

    enum GXTexFilter : uint32_t
    {
        GX_NEAR = 0,
        GX_LINEAR = 1,
        GX_NEAR_MIP_NEAR = 2,
        GX_LIN_MIP_NEAR = 3,
        GX_NEAR_MIP_LIN = 4,
        GX_LIN_MIP_LIN = 5,
    };

    enum GXAnisotropy : uint32_t
    {
        GX_ANISO_1 = 0,
        GX_ANISO_2 = 1,
        GX_ANISO_4 = 2,
    };

    /// A texture: where its texels are and how they are sampled. A plain value; copies are independent.
    /// Its fields belong to GX: read them through the getters.
    struct GXTexObj
    {
        const void* image = nullptr;
        uint16_t width = 0;
        uint16_t height = 0;
        uint32_t format = GX_TF_I4;
        GXTexWrapMode wrapS = GX_REPEAT;
        GXTexWrapMode wrapT = GX_REPEAT;
        GXBool mipmap = GX_FALSE;
        GXBool indexed = GX_FALSE;
        uint32_t tlut = GX_TLUT0;
        GXTexFilter minFilter = GX_LINEAR;
        GXTexFilter magFilter = GX_LINEAR;
        float minLod = 0.0f;
        float maxLod = 0.0f;
        float lodBias = 0.0f;
    };

    /// A palette in memory: `count` 16-bit big-endian entries of `format`.
    struct GXTlutObj
    {
        const void* entries = nullptr;
        GXTlutFmt format = GX_TL_IA8;
        uint16_t count = 0;
    };

    /// Sets up a texture with linear filtering: the minification filter is linear between mip levels
    /// when `mipmap` is set (levels 0 to 10), else linear without levels. Sides are 1 to 1024 texels;
    /// a texture beyond that samples as white.
    void GXInitTexObj(GXTexObj* texture, const void* image, uint16_t width, uint16_t height, GXTexFmt format,
                      GXTexWrapMode wrapS, GXTexWrapMode wrapT, GXBool mipmap);
    void GXInitTexObjCI(GXTexObj* texture, const void* image, uint16_t width, uint16_t height, GXCITexFmt format,
                        GXTexWrapMode wrapS, GXTexWrapMode wrapT, GXBool mipmap, uint32_t tlut);
    void GXInitTexObjLOD(GXTexObj* texture, GXTexFilter minFilter, GXTexFilter magFilter, float minLod, float maxLod,
                         float lodBias, GXBool biasClamp, GXBool edgeLod, GXAnisotropy anisotropy);
    void GXInitTexObjWrapMode(GXTexObj* texture, GXTexWrapMode wrapS, GXTexWrapMode wrapT);
    uint16_t GXGetTexObjWidth(const GXTexObj* texture);
    uint16_t GXGetTexObjHeight(const GXTexObj* texture);
    uint32_t GXGetTexObjFmt(const GXTexObj* texture);
    GXBool GXGetTexObjMipMap(const GXTexObj* texture);
    GXTexWrapMode GXGetTexObjWrapS(const GXTexObj* texture);
    GXTexWrapMode GXGetTexObjWrapT(const GXTexObj* texture);
    const void* GXGetTexObjData(const GXTexObj* texture);

    /// Texels are read here, or when the texture is first sampled after it.
    void GXLoadTexObj(const GXTexObj* texture, GXTexMapID map);

    void GXInitTlutObj(GXTlutObj* table, const void* entries, GXTlutFmt format, uint16_t count);

    /// Copies the palette into table `tlut`; indexed textures loaded afterwards read it.
    void GXLoadTlut(const GXTlutObj* table, uint32_t tlut);

    /// Bytes of a texture of `format` with up to `levels` mip levels when `mipmap` is set (one without).
    uint32_t GXGetTexBufferSize(uint16_t width, uint16_t height, uint32_t format, GXBool mipmap, uint8_t levels);

    // ---- Pixels ----------------------------------------------------------------------------------

    enum GXFogType : uint32_t
    {
        GX_FOG_NONE = 0,
        GX_FOG_PERSP_LIN = 2,     // the fog colour's share is f
        GX_FOG_PERSP_REVEXP = 6,  // its share is 2^(-8 (1 - f)), and 0 at f = 0
    };

    /// With f = clamp((-eye z - start) / (end - start), 0, 1). The near and far arguments are not used.
    void GXSetFog(GXFogType type, float start, float end, float nearZ, float farZ, GXColor color);

    enum GXCompare : uint32_t
    {
        GX_NEVER = 0,
        GX_LESS = 1,
        GX_EQUAL = 2,
        GX_LEQUAL = 3,
        GX_GREATER = 4,
        GX_NEQUAL = 5,
        GX_GEQUAL = 6,
        GX_ALWAYS = 7,
    };

    enum GXAlphaOp : uint32_t
    {
        GX_AOP_AND = 0,
        GX_AOP_OR = 1,
        GX_AOP_XOR = 2,
        GX_AOP_XNOR = 3,
    };

    /// A pixel passes when (alpha `compare0` reference0) `op` (alpha `compare1` reference1).
    void GXSetAlphaCompare(GXCompare compare0, uint8_t reference0, GXAlphaOp op, GXCompare compare1,
                           uint8_t reference1);

    void GXSetZMode(GXBool compare, GXCompare function, GXBool update);

    /// With `beforeTexturing` the depth test and write come before the alpha test.
    void GXSetZCompLoc(GXBool beforeTexturing);

    enum GXBlendMode : uint32_t
    {
        GX_BM_NONE = 0,
        GX_BM_BLEND = 1,
        GX_BM_SUBTRACT = 3,  // destination - source, factors unused
    };

    /// Source colour as destination factor, destination colour as source factor: the same values.
    enum GXBlendFactor : uint32_t
    {
        GX_BL_ZERO = 0,
        GX_BL_ONE = 1,
        GX_BL_SRCCLR = 2,
        GX_BL_DSTCLR = 2,
        GX_BL_INVSRCCLR = 3,
        GX_BL_INVDSTCLR = 3,
        GX_BL_SRCALPHA = 4,
        GX_BL_INVSRCALPHA = 5,
        GX_BL_DSTALPHA = 6,
        GX_BL_INVDSTALPHA = 7,
    };

    enum GXLogicOp : uint32_t
    {
        GX_LO_NOOP = 5,
    };

    /// Blending is source x source factor + destination x destination factor, clamped; the frame buffer
    /// holds no alpha, so destination alpha reads as 1.
    void GXSetBlendMode(GXBlendMode mode, GXBlendFactor source, GXBlendFactor destination, GXLogicOp logic);
    void GXSetColorUpdate(GXBool update);

    enum GXPixelFmt : uint32_t
    {
        GX_PF_RGB8_Z24 = 0,
        GX_PF_RGB565_Z16 = 2,
    };

    enum GXZFmt16 : uint32_t
    {
        GX_ZC_LINEAR = 0,
    };

    /// The frame buffer keeps 8-bit channels and 24-bit depth in either format.
    void GXSetPixelFmt(GXPixelFmt pixelFormat, GXZFmt16 depthFormat);

    // ---- Copies: the only way the frame buffer is cleared -----------------------------------------

    enum GXGamma : uint32_t
    {
        GX_GM_1_0 = 0,
    };

    /// Colour and depth that a copy with `clear` leaves in the copied rectangle. Depth is 24 bits.
    void GXSetCopyClear(GXColor color, uint32_t depth);
    void GXSetCopyFilter(GXBool antialias, const uint8_t samplePattern[12][2], GXBool verticalFilter,
                         const uint8_t filter[7]);
    void GXSetDispCopyGamma(GXGamma gamma);
    void GXSetDispCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height);
    void GXSetDispCopyDst(uint16_t width, uint16_t height);

    /// Scales the copy vertically; returns the number of lines the copy writes.
    uint32_t GXSetDispCopyYScale(float scale);

    /// Writes the source rectangle, scaled, into `destination` as two bytes a pixel (luma and
    /// alternating blue and red chroma, for the video interface): exactly width x lines x 2 bytes.
    void GXCopyDisp(void* destination, GXBool clear);

    void GXSetTexCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height);
    void GXSetTexCopyDst(uint16_t width, uint16_t height, uint32_t format, GXBool mipmap);

    /// Encodes the source rectangle as a texture of the destination's format, size and layout; decoded
    /// copies of that memory are forgotten.
    void GXCopyTex(void* destination, GXBool clear);
}
