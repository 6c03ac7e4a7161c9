/*
 * Writes effect files into a scratch client folder, loads them through the ClientFXDB singleton
 * and checks the groups that come out. The same TGroup lists can be written as text or as binary,
 * so one set of expectations covers both readers. Tests put their files in place before LoadDb,
 * which drops the earlier content and reads the folder again. Later tests turn to damaged or
 * oversized input, and the last ones to the loadable module: where it is loaded from and what it
 * must export.
 */
#include <sys/stat.h>

#include "effects/EffectsFixture.h"

namespace effects {
namespace {

// Groups that use every property type, links and the base keys.
std::vector<TGroup> SampleGroups() {
    TGroup aura{"Aura", 2000, {}};
    // Effect 7 stands first and links to effect 9, which stands last, so a load that kept the list
    // order would meet the link before its target. IsGore carries more text after the 1, and the
    // flag is still expected to be set.
    TEffect linked = Marker(7, 0, 2, {Int("DetailLevel", 4), Text("IsGore", "1,blood")});
    linked.linked = 1;
    linked.linkedId = 9;
    linked.node = "Bip01";
    aura.effects.push_back(linked);
    // Lasts 1.5 - 0.25 = 1.25 s inside a 2 s phase, so this is the effect that must not count as
    // spanning it.
    aura.effects.push_back(Marker(8, 0.25f, 1.5f, {Floats("MaxStartOffset", 2, {0.5f}), Text("SmoothShutDown", "0")}));
    TEffect base = Marker(9, 0, 5,
                          {Floats("Offset", 4, {1, 2, 3}), Floats("Key", 6, {0.5f, 1, 0.5f, 0.2f, 0}),
                           Text("DisableAtDist", "1"), Floats("VisibleDistance", 2, {300})});
    base.value = 42;
    aura.effects.push_back(base);
    TGroup spark{
        "Spark",
        500,
        {Marker(1, 0.1f, 0.3f, {Text("RandomizeStartOffset", "1"), Floats("StartOffsetInterval", 2, {0.05f})})}};
    return {aura, spark};
}

// Compares two loaded groups field by field. Names are left out because the caller compares a
// group with its renamed twin. A failed ASSERT leaves only this helper, not the calling test; the
// one on the sizes keeps the loop from indexing past the end of b.
void ExpectSameGroups(const FxGroup& a, const FxGroup& b) {
    EXPECT_FLOAT_EQ(a.phaseLength, b.phaseLength);
    ASSERT_EQ(a.effects.size(), b.effects.size());
    for (std::size_t i = 0; i < a.effects.size(); ++i) {
        const FxData &x = a.effects[i], &y = b.effects[i];
        SCOPED_TRACE(std::string(a.name) + " effect " + std::to_string(i));
        // Types are compared as pointers: both files must resolve the name to the same type entry.
        EXPECT_EQ(x.type, y.type);
        EXPECT_EQ(x.id, y.id);
        EXPECT_FLOAT_EQ(x.startTime, y.startTime);
        EXPECT_FLOAT_EQ(x.endTime, y.endTime);
        EXPECT_EQ(x.linked, y.linked);
        EXPECT_EQ(x.linkedId, y.linkedId);
        EXPECT_STREQ(x.linkNode, y.linkNode);
        EXPECT_EQ(x.spansPhase, y.spansPhase);
        EXPECT_FLOAT_EQ(x.maxStartOffset, y.maxStartOffset);
        EXPECT_EQ(x.randomizeStartOffset, y.randomizeStartOffset);
        EXPECT_EQ(x.smoothShutDown, y.smoothShutDown);
        EXPECT_EQ(x.detailLevel, y.detailLevel);
        EXPECT_FLOAT_EQ(x.startOffsetInterval, y.startOffsetInterval);
        EXPECT_EQ(x.isGore, y.isGore);
        EXPECT_EQ(x.disableAtDist, y.disableAtDist);
        EXPECT_FLOAT_EQ(x.visibleDistance, y.visibleDistance);
        // Properties can be null after a load, and the next line reads through both pointers.
        ASSERT_TRUE(x.properties && y.properties);
        EXPECT_FLOAT_EQ(x.properties->lifetime, y.properties->lifetime);
    }
}

TEST_F(EffectsTest, TextAndBinaryFilesReadToTheSameGroups) {
    const auto groups = SampleGroups();
    WriteText("A.fxf", groups);
    std::vector<TGroup> renamed = groups;
    // For a repeated name the first listed file wins, so the second file needs names of its own:
    // Aura becomes AuraBin.
    for (auto& g : renamed) g.name += "Bin";
    WriteBinary("B.fxf", renamed);
    ASSERT_TRUE(LoadDb());
    const ClientFXDB& db = ClientFXDB_Instance();
    EXPECT_EQ(db.ReferenceCount(), 3u);
    ASSERT_EQ(db.Groups().size(), 4u);
    for (const char* name : {"Aura", "Spark"}) {
        const FxGroup* text = db.FindGroup(name);
        const FxGroup* binary = db.FindGroup((std::string(name) + "bin").c_str()); // any case
        ASSERT_TRUE(text && binary) << name;
        ExpectSameGroups(*text, *binary);
    }
    // Effect 7 is linked to effect 9, which comes before it after loading.
    const FxGroup* aura = db.FindGroup("AURA");
    ASSERT_TRUE(aura);
    // The list went in as 7, 8, 9 and comes out as 9, 8, 7, so index 1 in the checks below is
    // effect 8.
    EXPECT_EQ(aura->effects[0].id, 9u);
    EXPECT_EQ(aura->effects[2].id, 7u);
    const FxData& seven = aura->effects[2];
    EXPECT_TRUE(seven.linked);
    EXPECT_STREQ(seven.linkNode, "Bip01");
    EXPECT_TRUE(seven.isGore);
    EXPECT_EQ(seven.detailLevel, 4);
    EXPECT_TRUE(seven.spansPhase);
    const FxData& nine = aura->effects[0];
    EXPECT_FLOAT_EQ(nine.endTime, 2.0f); // clamped to the phase
    EXPECT_TRUE(nine.spansPhase);
    EXPECT_TRUE(nine.disableAtDist);
    EXPECT_FLOAT_EQ(nine.visibleDistance, 300.0f);
    EXPECT_FALSE(aura->effects[1].smoothShutDown);
    EXPECT_FALSE(aura->effects[1].spansPhase);
    EXPECT_FLOAT_EQ(aura->effects[1].properties->lifetime, 1.25f);
    EXPECT_EQ(db.FindGroup(""), nullptr);
    EXPECT_EQ(db.FindReferenceIndex("fallback"), 2);
    EXPECT_EQ(db.FindReference("Nothing"), nullptr);
}

TEST_F(EffectsTest, FileFormAndEffectEdgeCases) {
    // "gRoUpS:" is text; the type name is cut at ';'; a self-link is no link; "IsGore" 0 clears it.
    TEffect self = Marker(3, 0.005f, 9, {Text("IsGore", "0")});
    // The lower-case spelling also checks that types are found in any case, since the resolved
    // name is Marker.
    self.type = "marker;ignored words";
    self.linked = 1;
    self.linkedId = 3;
    folder.Write("ClientFX/Mixed.fxf", ToText({{"Self", 1000, {self}}}, "gRoUpS:"));
    folder.Write("ClientFX/Short.fxf", "Group"); // six bytes or fewer: binary, and it ends at once
    folder.Write("ClientFX/Readme.txt", "not an effect file");
    ASSERT_TRUE(LoadDb());
    const FxGroup* group = ClientFXDB_Instance().FindGroup("Self");
    ASSERT_TRUE(group);
    const FxData& fx = group->effects[0];
    ASSERT_NE(fx.type, nullptr);
    EXPECT_STREQ(fx.type->name, "Marker");
    EXPECT_FALSE(fx.linked);
    EXPECT_FALSE(fx.isGore);
    EXPECT_FLOAT_EQ(fx.endTime, 1.0f);
    EXPECT_TRUE(fx.spansPhase); // starts within 0.01 s of the phase start
    // Short.fxf and Readme.txt add no group, and neither makes the load fail.
    EXPECT_EQ(ClientFXDB_Instance().Groups().size(), 1u);
}

TEST_F(EffectsTest, FirstListedFileWinsAndBadContentKeepsWhatWasRead) {
    // The two phase lengths, 1 s and 3 s, show which file's group was kept.
    WriteText("A1.fxf", {{"Same", 1000, {Marker(1, 0, 1)}}});
    WriteText("A2.fxf", {{"Same", 3000, {Marker(1, 0, 1)}}});
    // A value beyond its limit stops the file; the groups read before it stay.
    TEffect tooLong = Marker(2, 0, 1);
    // 32 characters fill the whole 32 bytes that a node has in the binary form, with no place for
    // a closing zero.
    tooLong.node = std::string(32, 'n');
    WriteText("B.fxf", {{"Kept", 1000, {Marker(1, 0, 1)}}, {"Stopped", 1000, {tooLong}}, {"Never", 1000, {}}});
    // A file that ends early: the group read so far stays, its unfinished effect has no property object.
    std::string cut = ToBinary({{"Early", 1000, {Marker(1, 0, 1), Marker(2, 0, 1)}}});
    // The last thing written is the Size property: 1 length byte, 4 name bytes, 4 for the type and
    // 4 for the float, 13 in all. Cutting 10 leaves 3, so the file ends inside the property name
    // of the second effect.
    cut.resize(cut.size() - 10);
    folder.Write("ClientFX/C.fxf", cut);
    // Unknown type and refused properties: the effect stays without them.
    TEffect unknown = Marker(1, 0, 1);
    unknown.type = "NoSuchType";
    WriteBinary("D.fxf", {{"Odd", 1000, {unknown, Marker(2, 0, 1, {Int("Refuse", 1)})}}});
    // A file that stops early fails neither the load nor its neighbours: Early and Odd come from
    // other files than the one that stopped.
    ASSERT_TRUE(LoadDb());
    const ClientFXDB& db = ClientFXDB_Instance();
    EXPECT_FLOAT_EQ(db.FindGroup("Same")->phaseLength, 1.0f);
    EXPECT_NE(db.FindGroup("Kept"), nullptr);
    EXPECT_EQ(db.FindGroup("Never"), nullptr);
    EXPECT_TRUE(Logged("a text value is longer than its field"));
    const FxGroup* early = db.FindGroup("Early");
    ASSERT_TRUE(early);
    ASSERT_EQ(early->effects.size(), 2u);
    EXPECT_NE(early->effects[0].properties, nullptr);
    EXPECT_EQ(early->effects[1].properties, nullptr);
    const FxGroup* odd = db.FindGroup("Odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->effects[0].type, nullptr);
    EXPECT_EQ(odd->effects[1].properties, nullptr);
}

TEST_F(EffectsTest, LimitsStopTheFile) {
    struct Case {
        const char* what;
        std::string content;
    };
    TEffect many = Marker(1, 0, 1);
    // One more than the limit; assign also replaces the Color and Size that Marker put there.
    many.props.assign(513, Int("P", 1));
    std::string longLine = ToText({{"Long", 1000, {Marker(1, 0, 1)}}});
    longLine.insert(longLine.find("Name: Long"), std::string(2100, ' ') + "\n");
    std::string bigNumber = ToText({{"Big", 1000, {Marker(1, 0, 1)}}});
    // "Phase: 1000" is 11 characters long. 4294967296 is 2 to the power 32, the first value that
    // no longer fits.
    bigNumber.replace(bigNumber.find("Phase: 1000"), 11, "Phase: 4294967296");
    std::string manyEffects = ToBinary({{"Many", 1000, {}}});
    // Bytes 4 to 7 hold the first group's effect count, lowest byte first, right after the group
    // count. Setting the outer two makes it 0x7F0000FF, over two billion effects and still
    // positive as a signed number.
    manyEffects[4] = char(0xFF);
    manyEffects[7] = char(0x7F);
    const Case cases[] = {{"more than 512 properties", ToBinary({{"Props", 1000, {many}}})},
                          {"a line is longer than 2047 characters", longLine},
                          {"a number is beyond 32 bits", bigNumber},
                          {"more effects than the file holds", manyEffects}};
    // Each case overwrites the same file and loads again, so nothing of the case before remains.
    // The four log texts differ, so an earlier line cannot satisfy a later case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("ClientFX/Bad.fxf", c.content);
        ASSERT_TRUE(LoadDb());
        // Groups may or may not remain after the stop; the rule is that no effect in them has a
        // property object.
        for (const auto& group : ClientFXDB_Instance().Groups())
            for (const FxData& fx : group->effects) EXPECT_EQ(fx.properties, nullptr) << group->name;
        EXPECT_TRUE(Logged(c.what));
    }
}

TEST_F(EffectsTest, ModuleFromTheResourceTreeIsCopiedIntoAPrivateFolder) {
    ASSERT_TRUE(LoadDb());
    const std::string copy = ClientFXDB::TemporaryCopy();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(ClientFXDB_Instance().ModulePath(), copy);
    struct stat info {};
    // Cutting the path at its last slash checks the folder that holds the copy; 0700 below means
    // that only its owner may enter, list or change it.
    ASSERT_EQ(::stat(copy.substr(0, copy.rfind('/')).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NE(copy.find("/cfx"), std::string::npos);
    // Unloading must delete the copy. The path is kept in a local string, so stat can still look
    // for the file afterwards.
    ClientFXDB_Instance().Unload();
    EXPECT_TRUE(ClientFXDB::TemporaryCopy().empty());
    EXPECT_NE(::stat(copy.c_str(), &info), 0);
}

TEST_F(EffectsTest, ModuleInTheClientFolderLoadsFromThereAndNeedsEveryEntryPoint) {
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(ZOR_FX_MODULE, bytes));
    folder.Write("ClientFX.fxd", bytes);
    ASSERT_TRUE(LoadDb());
    // A module found in the client folder is loaded in place, which is why no temporary copy
    // exists.
    EXPECT_EQ(ClientFXDB_Instance().ModulePath(), folder.Path() + "/ClientFX.fxd");
    EXPECT_TRUE(ClientFXDB::TemporaryCopy().empty());
}

TEST_F(EffectsTest, ModuleWithoutARequiredEntryPointFails) {
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(ZOR_BROKEN_FX_MODULE, bytes));
    // The client folder is where the previous test's module was picked up, so this one is used and
    // Init has to fail, naming the absent function in the log.
    folder.Write("ClientFX.fxd", bytes);
    EXPECT_FALSE(LoadDb());
    EXPECT_TRUE(Logged("the module lacks fxSetDetail"));
}

} // namespace
} // namespace effects
