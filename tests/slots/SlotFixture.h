// The slot tests' world: the HUD resources of the rich-text tests with the slot tints (1301 red, 1302
// black, 1303 blue, all half transparent) and item icons, the item tooltip texts that echo their keys,
// the slot items of tests/slots/fixture, a local player, and helpers to fill containers and to record
// what the HUD renderer draws.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../hudwire/RecordingDrawPrim.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/ItemInstanceRecord.h"
#include "hints/ItemWorldFixture.h"
#include "hudlib/HUDRenderer.h"

class SlotFixture : public ItemWorldFixture {
protected:
    SlotFixture() : ItemWorldFixture({"/tests/slots/fixture"}) {}

    void TearDown() override {
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        CHUDRenderer_Instance().Flush();
        ItemWorldFixture::TearDown();
    }

    void Login(int level = 30) { LogIn(Tester(level)); }

    static ItemInstanceRecord Item(std::int32_t templateId, std::int32_t count = 1, std::uint8_t flags = 0,
                                   const std::string& guid = "") {
        ItemInstanceRecord r;
        r.templateId = templateId;
        r.count = count;
        r.flags = flags;
        r.guid = guid;
        r.durability = 10;
        return r;
    }

    // A drawn quad: its screen rectangle and the colour of its first vertex.
    struct DrawnQuad {
        int x, y, width, height;
        std::uint32_t colour;
        long long texture;
        float depth; // nearer (drawn later) is smaller
    };

    // Runs `draw` with the HUD renderer recording, and answers the quads it submitted.
    std::vector<DrawnQuad> Record(const std::function<void()>& draw) {
        RecordingDrawPrim prim;
        CHUDRenderer& renderer = CHUDRenderer_Instance();
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        renderer.Flush();
        CHUDManager_Instance().AttachDrawPrim(&prim);
        draw();
        renderer.Flush();
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        std::vector<DrawnQuad> quads;
        for (const auto& s : prim.submissions) {
            if (s.kind != 'q') continue;
            for (std::size_t q = 0; q + 3 < s.verts.size(); q += 4) {
                const auto& a = s.verts[q];
                const auto& c = s.verts[q + 2];
                const std::uint32_t colour = (std::uint32_t(a.a) << 24) | (std::uint32_t(a.r) << 16) |
                                             (std::uint32_t(a.g) << 8) | std::uint32_t(a.b);
                quads.push_back({int(a.x), int(a.y), int(c.x - a.x), int(c.y - a.y), colour, s.texture, a.z});
            }
        }
        return quads;
    }

    static constexpr std::uint32_t kTintUnusable = 0x80FF0000;
    static constexpr std::uint32_t kTintHeld = 0x80000000;
    static constexpr std::uint32_t kTintRequirement = 0x800000FF;
};
