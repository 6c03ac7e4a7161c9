/*
 * Moves the settings of a water surface between the struct and a bit message. Read and Write walk
 * the same fields in the same order and at the same widths; nothing in the message names a field,
 * so a change to one must be matched in the other or all later values shift. Colours pass through
 * the two 5:6:5 helpers, which makes them the one lossy part of a round trip. A null reader or
 * writer leaves everything untouched.
 */
#include "scene/sfx/WaterSurfaceCreateStruct.h"

// Full channels do not come back as 255: 0xFFFF unpacks to 248, 252, 248.
void WaterSurfaceCreateStruct::UnpackColor565(std::uint16_t packed, std::uint8_t (&rgb)[3]) {
    rgb[0] = static_cast<std::uint8_t>(((packed >> 11) & 0x1F) * 8);
    rgb[1] = static_cast<std::uint8_t>(((packed >> 5) & 0x3F) * 4);
    rgb[2] = static_cast<std::uint8_t>((packed & 0x1F) * 8);
}

// Drops the low 3, 2 and 3 bits without rounding: 200, 100, 50 packs as 25, 25, 6 and unpacks as
// 200, 100, 48. Packing an unpacked colour gives the same 16 bits again.
std::uint16_t WaterSurfaceCreateStruct::PackColor565(const std::uint8_t (&rgb)[3]) {
    return static_cast<std::uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
}

void WaterSurfaceCreateStruct::Read(engine::MessageReader* r) {
    if (!r) return;
    dims = TakeVector(*r);
    UnpackColor565(static_cast<std::uint16_t>(r->TakeBits(16)), color1);
    UnpackColor565(static_cast<std::uint16_t>(r->TakeBits(16)), color2);
    // The list order is the message order and has to equal the list in Write; even the value
    // called unused keeps its place.
    for (float* f : {&scaleMinX, &scaleMaxX, &scaleMinY, &scaleMaxY, &periodX, &periodY, &panSpeedX, &panSpeedY,
                     &alpha, &timeScale, &damping, &waveSpeed, &unused, &updateRate, &fifth, &sixth,
                     &reflectionScale})
        *f = TakeFloat(*r);
    shaderId = static_cast<std::int32_t>(r->TakeBits(32));
    r->TakeText(texture, sizeof texture);
    r->TakeText(envMap, sizeof envMap);
    r->TakeText(maskImage, sizeof maskImage);
    width = static_cast<std::uint16_t>(r->TakeBits(16));
    height = static_cast<std::uint16_t>(r->TakeBits(16));
    warmUpSteps = static_cast<std::uint16_t>(r->TakeBits(16));
    renderFlagA = r->TakeBits(1) != 0;
    renderFlagB = r->TakeBits(1) != 0;
    gridFlag2 = r->TakeBits(1) != 0;
    gridFlag4 = r->TakeBits(1) != 0;
    gridFlag1Off = r->TakeBits(1) != 0;
    gridFlag8 = r->TakeBits(1) != 0;
    waveMode = static_cast<std::uint8_t>(r->TakeBits(8));
    for (auto& s : plasmaSpeed) s = static_cast<std::uint8_t>(r->TakeBits(8));
    sourceMask = static_cast<std::uint8_t>(r->TakeBits(8));
    for (auto& s : sources) {
        s.strength = TakeFloat(*r);
        s.rate = static_cast<std::uint16_t>(r->TakeBits(16));
        s.xMin = static_cast<std::uint16_t>(r->TakeBits(16));
        s.zMin = static_cast<std::uint16_t>(r->TakeBits(16));
        s.xMax = static_cast<std::uint16_t>(r->TakeBits(16));
        s.zMax = static_cast<std::uint16_t>(r->TakeBits(16));
    }
    trailingObject = r->TakeObject();
}

void WaterSurfaceCreateStruct::Write(engine::MessageWriter* w) const {
    if (!w) return;
    PutVector(*w, dims);
    w->PutBits(PackColor565(color1), 16);
    w->PutBits(PackColor565(color2), 16);
    for (float f : {scaleMinX, scaleMaxX, scaleMinY, scaleMaxY, periodX, periodY, panSpeedX, panSpeedY, alpha,
                    timeScale, damping, waveSpeed, unused, updateRate, fifth, sixth, reflectionScale})
        PutFloat(*w, f);
    // The id travels as its raw 32 bits, so -1 goes out as 0xFFFFFFFF and Read casts it back to
    // -1.
    w->PutBits(static_cast<std::uint32_t>(shaderId), 32);
    w->PutText(texture);
    w->PutText(envMap);
    w->PutText(maskImage);
    w->PutBits(width, 16);
    w->PutBits(height, 16);
    w->PutBits(warmUpSteps, 16);
    for (bool b : {renderFlagA, renderFlagB, gridFlag2, gridFlag4, gridFlag1Off, gridFlag8}) w->PutBits(b ? 1 : 0, 1);
    w->PutBits(waveMode, 8);
    for (auto s : plasmaSpeed) w->PutBits(s, 8);
    w->PutBits(sourceMask, 8);
    for (const auto& s : sources) {
        PutFloat(*w, s.strength);
        for (std::uint16_t v : {s.rate, s.xMin, s.zMin, s.xMax, s.zMax}) w->PutBits(v, 16);
    }
    w->PutObject(trailingObject);
}
