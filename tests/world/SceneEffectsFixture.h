// A running host with an active camera, and a client that serves world data blocks and floor planes
// from the test, for the special effects of the world scene.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "host/HostClient.h"
#include "host/HostInterfaces.h"
#include "scene/CameraMgr.h"

namespace shellcore {

class SceneEffectsTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        CameraMgr_Instance().Clear();
        engine::ObjectCreateRecord record;
        record.objectType = 5;
        camera = g_pLTClient->SpawnClientObject(record);
        // AddCamera returns what SetActiveCamera needs to pick the camera, so the two calls are
        // nested in this order.
        CameraMgr_Instance().SetActiveCamera(CameraMgr_Instance().AddCamera(camera), true);
    }
    void TearDown() override {
        // The camera manager outlives the test and must not keep a handle into a host that is
        // being torn down.
        CameraMgr_Instance().Clear();
        ShellCoreTest::TearDown();
    }
    host::HostClient& Host() { return engine->Interfaces().client; }
    engine::HOBJECT Spawn(std::uint16_t type, const engine::LTVector& at, std::uint32_t flags = 1) {
        engine::ObjectCreateRecord record;
        record.objectType = type;
        record.flags = flags;
        record.position = at;
        return g_pLTClient->SpawnClientObject(record);
    }
    void MoveCamera(const engine::LTVector& at) { g_pLTClient->MoveObjectTo(camera, at, 0); }
    std::uint32_t Flags(engine::HOBJECT object, std::uint32_t group) {
        // Zero beforehand, so a query that writes nothing reads as no flags set.
        std::uint32_t flags = 0;
        g_pLTCommon->QueryObjectFlags(object, group, &flags);
        return flags;
    }
    void Console(const char* line) { g_pLTClient->ExecuteConsoleLine(line); }
    // Objects of a type the host holds.
    std::size_t CountObjects(std::uint32_t type) const {
        std::size_t n = 0;
        // The comparison adds 1 for each match and 0 otherwise.
        for (const auto& [handle, o] : engine->Objects()) n += o.type == type;
        return n;
    }

    engine::HOBJECT camera = engine::kNullObject;
};

// Little-endian writer of world data blocks.
struct BlockWriter {
    std::vector<std::uint8_t> bytes;
    void U32(std::uint32_t v) {
        // Shifting makes the byte order independent of the machine: 0x01020304 is stored as 04 03
        // 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
    void F32(float f) {
        std::uint32_t v;
        // Copies the bit pattern and does not convert the value: 1.0f becomes 0x3F800000 and is
        // stored as 00 00 80 3F.
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Vec(float x, float y, float z) {
        F32(x);
        F32(y);
        F32(z);
    }
    void Bytes(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        // Four single bytes in argument order, without the reversal that U32 applies to a packed
        // value.
        for (std::uint8_t x : {a, b, c, d}) bytes.push_back(x);
    }
};

} // namespace shellcore
