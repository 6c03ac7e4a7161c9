// The create records of the snow and sprite volume effects read from a special-effect message: the first
// byte picks the record, the rest is the message after the type byte. Whatever reads writes the same
// fields again and reads back to the same bits; the engine strings of a read record are released.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/BitMessage.h"
#include "host/EngineStringTable.h"
#include "scene/sfx/SnowCreateStruct.h"
#include "scene/sfx/VolumeEffectCreateStruct.h"

namespace {

template <class Record>
void RoundTrip(const std::uint8_t* data, std::size_t size, engine::HSTRING Record::*text) {
    engine::MessageReader* in = host::NewMessageReader(data, size * 8);
    Record first;
    first.Read(in);
    engine::MessageWriter* w = host::NewMessageWriter();
    first.Write(w);
    engine::MessageReader* again = w->ToReader();
    Record second;
    second.Read(again);
    engine::MessageWriter* w2 = host::NewMessageWriter();
    second.Write(w2);
    if (w2->BitCount() != w->BitCount()) std::abort();
    engine::MessageReader* a = w->ToReader();
    engine::MessageReader* b = w2->ToReader();
    for (std::size_t bit = 0; bit < w->BitCount(); ++bit)
        if (a->TakeBits(1) != b->TakeBits(1)) std::abort();
    a->Release();
    b->Release();
    for (engine::HSTRING h : {first.*text, second.*text})
        if (h) host::EngineStringTable::Instance().Release(h);
    again->Release();
    w2->Release();
    w->Release();
    in->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1)
        RoundTrip<SnowCreateStruct>(data + 1, size - 1, &SnowCreateStruct::hTexture);
    else
        RoundTrip<VolumeEffectCreateStruct>(data + 1, size - 1, &VolumeEffectCreateStruct::hTexture);
    return 0;
}
