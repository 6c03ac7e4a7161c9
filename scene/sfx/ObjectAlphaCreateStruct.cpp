/*
 * Converts the object-alpha fields to and from a bit stream that carries no field names, so
 * position alone tells the fields apart. Read and Write must therefore keep the same order and
 * widths; a change in one needs the same change in the other.
 */
#include "scene/sfx/ObjectAlphaCreateStruct.h"

void ObjectAlphaCreateStruct::Read(engine::MessageReader* r) {
    // Without a reader the fields keep their values, which is an alpha of 1 in a fresh struct.
    if (!r) return;
    flagA = r->TakeBits(1);
    valueA = r->TakeBits(32);
    valueB = r->TakeBits(32);
    for (auto& v : vectors) v = TakeVector(*r);
    byteA = r->TakeBits(8);
    flagB = r->TakeBits(1);
    byteB = r->TakeBits(8);
    vectorD = TakeVector(*r);
    valueC = r->TakeBits(32);
    valueD = r->TakeBits(32);
    valueE = r->TakeBits(32);
    byteC = r->TakeBits(8);
    alpha = TakeFloat(*r);
}

void ObjectAlphaCreateStruct::Write(engine::MessageWriter* w) const {
    if (!w) return;
    w->PutBits(flagA, 1);
    w->PutBits(valueA, 32);
    w->PutBits(valueB, 32);
    for (const auto& v : vectors) PutVector(*w, v);
    w->PutBits(byteA, 8);
    w->PutBits(flagB, 1);
    w->PutBits(byteB, 8);
    PutVector(*w, vectorD);
    w->PutBits(valueC, 32);
    w->PutBits(valueD, 32);
    w->PutBits(valueE, 32);
    w->PutBits(byteC, 8);
    PutFloat(*w, alpha);
}
