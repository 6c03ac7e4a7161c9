// A host in this process with a scratch client folder, the engine pointers set, a world camera and
// helpers that write ".fxf" files in their text and binary forms. Frames last 125 ms.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "scene/CClientFXMgr.h"
#include "scene/ClientFXDB.h"
#include "scene/InterfaceFXMgr.h"

namespace effects {

// One property as the file writers take it. The type decides which value member is written and the
// others are ignored, so type and member must be set together, as Text, Int and Floats do.
struct TProp {
    std::string name;
    int type = 0;
    std::string text;     // types 0, 3, 7
    int integer = 0;      // type 1
    std::vector<float> f; // types 2, 4, 5, 6 (type 6: five numbers)
};

// One effect of a group. The link names the id of another effect, not its place in the list, and
// start and end are in seconds.
struct TEffect {
    std::string type = "Marker";
    std::uint32_t id = 0;
    int linked = 0;
    std::uint32_t linkedId = 0;
    std::string node;
    float start = 0, end = 0;
    std::uint32_t value = 0;
    std::vector<TProp> props;
};

struct TGroup {
    std::string name;
    // Milliseconds, unlike the effect times: 2000 here covers an effect from 0 to 2.
    std::uint32_t phaseMs = 1000;
    std::vector<TEffect> effects;
};

inline TProp Text(const std::string& name, const std::string& value) {
    TProp p;
    p.name = name;
    p.type = 0;
    p.text = value;
    return p;
}
inline TProp Int(const std::string& name, int value) {
    TProp p;
    p.name = name;
    p.type = 1;
    p.integer = value;
    return p;
}
// The caller must match the amount of numbers to the type, as nothing here checks it. The tests
// give type 2 one number, type 4 three, type 5 four and type 6 five; ToBinary reads f[0] to f[4]
// for type 6 whatever the vector holds.
inline TProp Floats(const std::string& name, int type, std::vector<float> values) {
    TProp p;
    p.name = name;
    p.type = type;
    p.f = std::move(values);
    return p;
}

// Keeps six significant digits, enough for the short values used in the tests; a longer fraction
// would differ from the exact bits that ToBinary writes.
inline std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", double(v));
    return text;
}

// Writes one labelled line per field, with each count ahead of the items it counts. A group's name
// comes before its effect count here, while ToBinary puts the count first. The label can be
// changed to test how the reader recognises text.
inline std::string ToText(const std::vector<TGroup>& groups, const char* label = "Groups:") {
    // This line ends in CR LF and the rest in LF, so the reader meets both.
    std::string out = std::string(label) + " " + std::to_string(groups.size()) + "\r\n";
    for (const TGroup& g : groups) {
        out += "Name: " + g.name + "\nEffects: " + std::to_string(g.effects.size()) +
               "\nPhase: " + std::to_string(g.phaseMs) + "\n";
        for (const TEffect& e : g.effects) {
            out += "Type: " + e.type + "\nId: " + std::to_string(e.id) + "\nLinked: " + std::to_string(e.linked) +
                   "\nLinkedId: " + std::to_string(e.linkedId) + "\nNode: " + e.node + "\nStart: " + Number(e.start) +
                   "\nEnd: " + Number(e.end) + "\nValue: " + std::to_string(e.value) +
                   "\nSpare1: 0\nSpare2: 0\nSpare3: 0\nProperties: " + std::to_string(e.props.size()) + "\n";
            for (const TProp& p : e.props) {
                out += "Name: " + p.name + "\nType: " + std::to_string(p.type) + "\n";
                if (p.type == 0 || p.type == 3 || p.type == 7) {
                    out += "Value: " + p.text + "\n";
                } else if (p.type == 1) {
                    out += "Value: " + std::to_string(p.integer) + "\n";
                } else if (p.type == 2 || p.type == 4 || p.type == 5 || p.type == 6) {
                    // No blank after the colon, because each number brings its own: "Value: 1 0 0
                    // 1".
                    out += "Value:";
                    for (float v : p.f) out += " " + Number(v);
                    out += "\n";
                }
            }
        }
    }
    return out;
}

// Lowest byte first on any host: 1000 is 0x3E8 and becomes E8 03 00 00.
inline void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
inline void PutFloat(std::string& out, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Put32(out, bits);
}
// Writes exactly the given number of bytes: shorter text is padded with zeros, longer text is cut.
// Text that fills the field has no closing zero.
inline void PutField(std::string& out, const std::string& text, std::size_t bytes) {
    std::string field = text.substr(0, bytes);
    field.resize(bytes, '\0');
    out += field;
}

// Fields follow each other without labels or padding, so a changed width shifts all that comes
// after. A group header takes 4 + 128 + 4 = 136 bytes and an effect 200 before its properties.
// Tests patch and cut this output at byte positions, so they depend on the layout too.
inline std::string ToBinary(const std::vector<TGroup>& groups) {
    std::string out;
    Put32(out, std::uint32_t(groups.size()));
    for (const TGroup& g : groups) {
        Put32(out, std::uint32_t(g.effects.size()));
        PutField(out, g.name, 128);
        Put32(out, g.phaseMs);
        for (const TEffect& e : g.effects) {
            PutField(out, e.type, 128);
            Put32(out, e.id);
            Put32(out, std::uint32_t(e.linked));
            Put32(out, e.linkedId);
            PutField(out, e.node, 32);
            PutFloat(out, e.start);
            PutFloat(out, e.end);
            Put32(out, e.value);
            // Takes the place of the three Spare numbers in the text form, 4 bytes each.
            out += std::string(12, '\0');
            Put32(out, std::uint32_t(e.props.size()));
            for (const TProp& p : e.props) {
                // The length is a single byte and no zero follows the name, so a name may have at
                // most 255 characters.
                out += char(p.name.size());
                out += p.name;
                Put32(out, std::uint32_t(p.type));
                if (p.type == 0 || p.type == 3 || p.type == 7) {
                    PutField(out, p.text, 128);
                } else if (p.type == 1) {
                    Put32(out, std::uint32_t(p.integer));
                } else if (p.type == 6) {
                    PutFloat(out, p.f[0]);
                    // Scales 0..1 to 0..255 and drops the fraction: 0.5 gives 127.5 and then 127.
                    // The mask keeps the low byte only, so a value above 1 wraps instead of
                    // stopping at 255.
                    auto byte = [](float v) { return std::uint32_t(std::int64_t(v * 255.0f)) & 0xFF; };
                    // f[1] lands in the lowest byte and f[4] in the highest. The sample key with
                    // 1, 0.5, 0.2, 0 after its first number packs to 0x00337FFF.
                    Put32(out, byte(p.f[4]) << 24 | byte(p.f[3]) << 16 | byte(p.f[2]) << 8 | byte(p.f[1]));
                } else if (p.type == 2 || p.type == 4 || p.type == 5) {
                    for (float v : p.f) PutFloat(out, v);
                }
            }
        }
    }
    return out;
}

// A marker effect from start to end, coloured, with further properties.
inline TEffect Marker(std::uint32_t id, float start, float end, std::vector<TProp> more = {}) {
    TEffect e;
    e.type = "Marker";
    e.id = id;
    e.start = start;
    e.end = end;
    e.props = {Floats("Color", 5, {1, 0, 0, 1}), Floats("Size", 2, {0.5f})};
    for (auto& p : more) e.props.push_back(p);
    return e;
}

// Brings up the host for each test and takes it down again. If an ASSERT in SetUp fails, the test
// body is skipped but TearDown still runs.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::PathResolver::Instance().SetClientFolder(folder.Path());
        host::HostOptions options;
        options.fixedClock = true;
        options.frameMs = 125;
        options.echo = false;
        options.width = 64;
        options.height = 48;
        options.clientFolder = folder.Path();
        engine = std::make_unique<host::EngineHost>(options);
        // Attach is handed over as a plain static function, without an object, so the current
        // relay is set first.
        shellcore::RelayShell::current = &relay;
        ASSERT_TRUE(engine->AttachInProcess(&shellcore::RelayShell::Attach));
        ASSERT_EQ(engine->Start(), engine::LT_OK);
        auto& master = engine->Master();
        // The casts check nothing at run time, so each name must belong to the interface it is
        // cast to.
        g_pLTClient = static_cast<engine::ILTClient*>(master.Find("ILTClient.Default"));
        g_pLTCommon = static_cast<engine::ILTCommon*>(master.Find("ILTCommon.Client"));
        g_pLTModelClient = static_cast<engine::ILTModelClient*>(master.Find("ILTModelClient.Default"));
        g_pLTServer = static_cast<engine::ILTServer*>(master.Find("ILTServer.Default"));
        engine::ObjectCreateRecord record;
        record.objectType = 5;
        camera = g_pLTClient->SpawnClientObject(record);
    }

    // Effects and database go first, while the engine still runs and the global pointers are set.
    // The relay is a member of this fixture, so it is taken off the master before it is destroyed.
    // The path resolver outlives the test and must stop pointing at the scratch folder.
    void TearDown() override {
        InterfaceFXMgr_Instance().Term();
        ClientFXDB_Instance().Unload();
        engine->Shutdown();
        engine->Master().RemoveImplementation(&relay, "IClientShell.Default");
        g_pLTClient = nullptr;
        g_pLTCommon = nullptr;
        g_pLTModelClient = nullptr;
        g_pLTServer = nullptr;
        platform::PathResolver::Instance().SetClientFolder(std::filesystem::current_path().string());
    }

    void WriteText(const std::string& file, const std::vector<TGroup>& groups) {
        folder.Write("ClientFX/" + file, ToText(groups));
    }
    void WriteBinary(const std::string& file, const std::vector<TGroup>& groups) {
        folder.Write("ClientFX/" + file, ToBinary(groups));
    }
    // Unloading first lets a test change its files and load again.
    bool LoadDb() {
        ClientFXDB_Instance().Unload();
        return ClientFXDB_Instance().Init(g_pLTClient);
    }
    engine::HOBJECT Spawn(const engine::LTVector& at, std::uint32_t flags2 = 0x200) {
        engine::ObjectCreateRecord record;
        record.objectType = 1;
        record.position = at;
        record.flags = 1;
        engine::HOBJECT o = g_pLTClient->SpawnClientObject(record);
        // The full mask replaces the whole second flag word, so bits not in flags2 are cleared.
        g_pLTCommon->ChangeObjectFlags(o, 2, flags2, 0xFFFFFFFFu);
        return o;
    }
    // The engine moves on by 125 ms before the effects update, so eight calls make one second.
    void Frame(CClientFXMgr& fx) {
        engine->RunFrame();
        fx.Update(true);
    }
    bool Visible(engine::HOBJECT object) {
        const host::HostObject* o = engine->Object(object);
        // An object the engine does not know counts as not visible.
        return o && (o->flags[0] & 1);
    }
    // Returns a copy, so ClearJournal does not empty a list taken earlier; without a journal the
    // list is empty.
    std::vector<std::string> Journal() {
        auto* j = ClientFXDB_Instance().Journal();
        return j ? *j : std::vector<std::string>{};
    }
    void ClearJournal() {
        if (auto* j = ClientFXDB_Instance().Journal()) j->clear();
    }
    // Finds the text anywhere within a line, so a part of the message is enough.
    bool Logged(const std::string& line) const {
        for (const auto& l : engine->LogLines())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }

    // Members are destroyed in reverse order: the engine goes before the relay, and the folder
    // goes last.
    TempFolder folder;
    shellcore::RelayShell relay;
    std::unique_ptr<host::EngineHost> engine;
    engine::HOBJECT camera = 0;
};

} // namespace effects
