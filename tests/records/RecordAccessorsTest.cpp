/*
 * Checks the functions that read one entry of a template's list by index, then the filling and
 * clearing of the engine's object create record. For a null record or an index out of range, the
 * number accessors give 0 and the text accessors give null. The accessor tests pass their cases as
 * lambdas to ExpectAll, which runs them and names a failed one. The create record tests start from
 * text buffers filled with a marker, so bytes that were written can be told from bytes left alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "datalayer/ActivityTemplate.h"
#include "datalayer/AlterationRule.h"
#include "datalayer/GuideLabelTemplate.h"
#include "datalayer/GuideTemplate.h"
#include "datalayer/MissionKindTemplate.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/ModelTemplate.h"
#include "datalayer/NobleLevelTemplate.h"
#include "datalayer/SuiteTemplate.h"
#include "engine/ObjectCreateRecord.h"
#include "services/system/ModelCreateRequest.h"
#include "services/system/RecordAccessors.h"

namespace {

// The closure lets accessors for different record types share one table. It runs only inside
// ExpectAll, so the record it points to must still be alive then.
struct IntCase {
    const char* what;
    std::function<std::int32_t()> read;
    std::int32_t expected;
};

void ExpectAll(std::initializer_list<IntCase> cases) {
    for (const IntCase& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
}

TEST(RecordAccessorsTest, NobleLevelPrivileges) {
    NobleLevelTemplate noble;
    // A list may be given short: two of the five modes are set here, and entry 3 reads as 0.
    noble.privilegeModes = {2, 1};
    noble.privilegeTypes = {1, 6};
    noble.privilegeParams = {0, 5};
    noble.privilegeLimits = {0, 3, 0, 0, 9};
    // The lambdas capture by value, so going through a pointer keeps each of them from copying the
    // whole record.
    const NobleLevelTemplate* n = &noble;
    // The index is cut to its low byte before the range check: 0x104 becomes 4 and finds an entry,
    // while -1 becomes 255 and falls outside the five.
    ExpectAll({
        {"mode 0", [=] { return GetNoblePrivilegeMode(n, 0); }, 2},
        {"mode 1", [=] { return GetNoblePrivilegeMode(n, 1); }, 1},
        {"type 1", [=] { return GetNoblePrivilegeType(n, 1); }, 6},
        {"param 1", [=] { return GetNoblePrivilegeParam(n, 1); }, 5},
        {"limit 4 (last entry)", [=] { return GetNoblePrivilegeLimit(n, 4); }, 9},
        {"limit of index 0x104: low byte 4", [=] { return GetNoblePrivilegeLimit(n, 0x104); }, 9},
        {"entry the row left out", [=] { return GetNoblePrivilegeMode(n, 3); }, 0},
        {"index past the five entries", [=] { return GetNoblePrivilegeLimit(n, 5); }, 0},
        {"negative index: low byte 255", [=] { return GetNoblePrivilegeMode(n, -1); }, 0},
        {"null record", [] { return GetNoblePrivilegeType(nullptr, 0); }, 0},
    });
}

TEST(RecordAccessorsTest, MissionConditionsAndAwards) {
    MissionTemplate mission;
    // Entries 0 and 5 are the ends of the six conditions, so 6 is the first index refused.
    mission.conditionKinds = {1, 6, 0, 0, 0, 3};
    mission.conditionCounts = {1, 10};
    mission.conditionTargets = {5001, 0, 0, 0, 0, 77};
    mission.conditionTexts = {"", "收集灵芝"};
    mission.awardItemIds = {20001, 0, 0, 0, 0, 30001};
    mission.awardItemCounts = {5, 0, 0, 0, 0, 2};
    // Entries 1 and 3 are filled, with gaps around them. The count is of filled entries, so it is
    // 2 and not the position of the last one.
    mission.optionalAwardIds = {0, 20002, 0, 10001};
    mission.optionalAwardCounts = {0, 3, 0, 1};
    const MissionTemplate* m = &mission;
    ExpectAll({
        {"condition kind 5", [=] { return GetMissionConditionKind(m, 5); }, 3},
        {"condition count 1", [=] { return GetMissionConditionCount(m, 1); }, 10},
        {"condition count left out", [=] { return GetMissionConditionCount(m, 2); }, 0},
        {"condition target 5", [=] { return GetMissionConditionTarget(m, 5); }, 77},
        {"condition past six", [=] { return GetMissionConditionKind(m, 6); }, 0},
        {"award id 5", [=] { return GetMissionItemAwardId(m, 5); }, 30001},
        {"award count 0", [=] { return GetMissionItemAwardCount(m, 0); }, 5},
        {"award past six", [=] { return GetMissionItemAwardId(m, 6); }, 0},
        {"optional id 1", [=] { return GetMissionOptionalAwardId(m, 1); }, 20002},
        {"optional count 0x103", [=] { return GetMissionOptionalAwardCount(m, 0x103); }, 1},
        {"optional awards counted", [=] { return CountMissionOptionalAwards(m); }, 2},
        {"null mission count", [] { return CountMissionOptionalAwards(nullptr); }, 0},
        {"null mission target", [] { return GetMissionConditionTarget(nullptr, 0); }, 0},
    });

    EXPECT_STREQ(GetMissionConditionText(m, 1), "收集灵芝");
    EXPECT_STREQ(GetMissionConditionText(m, 0), ""); // blank in the row
    EXPECT_STREQ(GetMissionConditionText(m, 5), ""); // beyond the texts the row gave, still a condition
    // Null means there is no such condition, while an empty string means a condition without text.
    // A caller has to check the pointer before reading the text.
    EXPECT_EQ(GetMissionConditionText(m, 6), nullptr);
    EXPECT_EQ(GetMissionConditionText(nullptr, 0), nullptr);
}

TEST(RecordAccessorsTest, KindAwardsGuidePrizesAndActivityItems) {
    MissionKindTemplate kind;
    kind.awardItemIds = {20001, 20002};
    kind.awardItemCounts = {10, 1};
    GuideTemplate guide;
    // Prize rows count from 1: row 1 reads entry 0 and row 4 reads entry 3, so rows 0 and 5 both
    // give 0.
    guide.prizeItemIds = {20001, 0, 0, 30001};
    guide.prizeCounts = {10, 0, 0, 2};
    guide.prizeImages = {1201, 0, 0, 1204};
    ActivityTemplate activity;
    // Activity items count from 0, unlike the prize rows. Item 9 is the last of ten, and 0x101 is
    // cut to 1, which gives 30001.
    activity.rewardItems = {10001, 30001, 0, 0, 0, 0, 0, 0, 0, 20001};
    const MissionKindTemplate* k = &kind;
    const GuideTemplate* g = &guide;
    const ActivityTemplate* a = &activity;
    ExpectAll({
        {"kind award item 1", [=] { return GetMissionContributionKind(k, 1); }, 20002},
        {"kind award count 0", [=] { return GetMissionContributionValue(k, 0); }, 10},
        {"kind award past six", [=] { return GetMissionContributionKind(k, 6); }, 0},
        {"prize row 1 id", [=] { return GetMissionAwardId(g, 1); }, 20001},
        {"prize row 1 count", [=] { return GetMissionAwardParam(g, 1); }, 10},
        {"prize row 4 image", [=] { return GetMissionAwardImage(g, 4); }, 1204},
        {"prize row 4 id", [=] { return GetMissionAwardId(g, 4); }, 30001},
        {"prize row 0", [=] { return GetMissionAwardId(g, 0); }, 0},
        {"prize row 5", [=] { return GetMissionAwardImage(g, 5); }, 0},
        {"null guide", [] { return GetMissionAwardParam(nullptr, 1); }, 0},
        {"activity item 9", [=] { return GetRecordItemId(a, 9); }, 20001},
        {"activity item 10", [=] { return GetRecordItemId(a, 10); }, 0},
        {"activity item 0x101", [=] { return GetRecordItemId(a, 0x101); }, 30001},
    });
}

TEST(RecordAccessorsTest, SuiteMembersAndBonuses) {
    SuiteTemplate suite;
    // Members count from 0 and bonuses from 1: member 7 is the eighth item, while bonus 2 reads
    // entry 1, kind 101 with value 15.
    suite.memberItems = {10001, 10002, 0, 0, 0, 0, 0, 10008};
    suite.bonusKinds = {0, 101, 0, 0, 0, 0, 107};
    suite.bonusValues = {0, 15, 0, 0, 0, 0, 70};
    suite.bonusTexts = {"null", "物理攻击 +15"};
    const SuiteTemplate* s = &suite;
    ExpectAll({
        {"member 0", [=] { return GetSuiteMemberItem(s, 0); }, 10001},
        {"member 7", [=] { return GetSuiteMemberItem(s, 7); }, 10008},
        {"member 8", [=] { return GetSuiteMemberItem(s, 8); }, 0},
        {"bonus 2 kind (second entry)", [=] { return GetSuiteBonusKind(s, 2); }, 101},
        {"bonus 2 value", [=] { return GetSuiteBonusValue(s, 2); }, 15},
        {"bonus 7 value", [=] { return GetSuiteBonusValue(s, 7); }, 70},
        {"bonus 0 gives 0", [=] { return GetSuiteBonusKind(s, 0); }, 0},
        {"bonus 8", [=] { return GetSuiteBonusKind(s, 8); }, 0},
        {"null suite", [] { return GetSuiteBonusValue(nullptr, 1); }, 0},
    });
    EXPECT_STREQ(GetSuiteBonusText(s, 1), "null"); // the caller decides that "null" means none
    EXPECT_STREQ(GetSuiteBonusText(s, 2), "物理攻击 +15");
    // Bonus 7 is in range but was given no text, so it is empty; 0 and 8 lie outside 1 to 7 and
    // give null.
    EXPECT_STREQ(GetSuiteBonusText(s, 7), "");
    EXPECT_EQ(GetSuiteBonusText(s, 0), nullptr);
    EXPECT_EQ(GetSuiteBonusText(s, 8), nullptr);
    EXPECT_EQ(GetSuiteBonusText(nullptr, 1), nullptr);
}

TEST(RecordAccessorsTest, AlterationRatesAndGuideConditions) {
    AlterationRule rule;
    rule.rates = {0.9f, 0.5f, 0.6f, 0.7f, 0.8f};
    struct RateCase {
        int index;
        float expected;
    };
    // Index 5 is past the five rates and gives 0, while 0x102 is cut to 2 and gives 0.6. Naming
    // RateCase in the first element settles the type of the whole list.
    for (const RateCase& c : {RateCase{0, 0.9f}, {1, 0.5f}, {4, 0.8f}, {5, 0.0f}, {0x102, 0.6f}})
        EXPECT_FLOAT_EQ(GetAlterationRate(&rule, c.index), c.expected) << c.index;
    EXPECT_FLOAT_EQ(GetAlterationRate(nullptr, 1), 0.0f);

    GuideLabelTemplate label;
    label.conditionKinds = {3, 2, 7};
    // The third value is left out on purpose: condition 2 has a kind and a text, yet its value
    // reads as 0.
    label.conditionValues = {5001, 1};
    label.conditionTexts = {"与王掌柜对话", "", "完成"};
    const GuideLabelTemplate* l = &label;
    ExpectAll({
        {"condition kind 2", [=] { return GetGuideConditionKind(l, 2); }, 7},
        {"condition value 0", [=] { return GetGuideConditionValue(l, 0); }, 5001},
        {"condition value left out", [=] { return GetGuideConditionValue(l, 2); }, 0},
        {"condition past three", [=] { return GetGuideConditionKind(l, 3); }, 0},
        {"null label", [] { return GetGuideConditionKind(nullptr, 0); }, 0},
    });
    EXPECT_STREQ(GetGuideConditionText(l, 0), "与王掌柜对话");
    EXPECT_STREQ(GetGuideConditionText(l, 2), "完成");
    // There are three conditions, so index 3 gives null, not the empty text that a blank entry
    // would give.
    EXPECT_EQ(GetGuideConditionText(l, 3), nullptr);
}

// A record whose text fields are filled with a marker, so untouched bytes show.
engine::ObjectCreateRecord MarkedRequest() {
    engine::ObjectCreateRecord r;
    // Each array is filled whole, which leaves no end mark in it. A field can be read as a C
    // string only after something has written one.
    std::memset(r.fileNames, '#', sizeof r.fileNames);
    std::memset(r.textureNames, '#', sizeof r.textureNames);
    std::memset(r.renderStyleNames, '#', sizeof r.renderStyleNames);
    std::memset(r.extraName, '#', sizeof r.extraName);
    return r;
}

TEST(ModelCreateRequestTest, CopiesTheTemplateTextsAndTheFixedRenderStyles) {
    ModelTemplate model;
    model.objectName = "王掌柜";
    model.modelFile = "Models\\Npc\\merchant.ltb";
    // The eight skins go to texture names 0 to 7. A blank skin is written too, as an empty string
    // over the markers, so no earlier text survives in its slot.
    model.skins = {"Skins\\a.dds", "", "", "", "", "", "", "Skins\\h.dds"};
    // Only the first render style comes from the model; FillModelCreateRequest writes the second
    // and third as constant texts.
    model.renderStyle = "RS\\skinmesh.ltb";
    engine::ObjectCreateRecord r = MarkedRequest();
    FillModelCreateRequest(r, &model);

    struct Case {
        const char* what;
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {"model file", r.fileNames[0], "Models\\Npc\\merchant.ltb"},
        {"skin 1", r.textureNames[0], "Skins\\a.dds"},
        {"skin 2 (blank)", r.textureNames[1], ""},
        {"skin 8", r.textureNames[7], "Skins\\h.dds"},
        {"render style 1", r.renderStyleNames[0], "RS\\skinmesh.ltb"},
        {"render style 2", r.renderStyleNames[1], "RS\\SKINMESH_NOCULLING.LTB"},
        {"render style 3", r.renderStyleNames[2], "rs\\Addtive.ltb"},
        {"object name", r.extraName, "王掌柜"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.field, c.expected) << c.what;
    // Only the named fields change: the other file names and the ninth skin keep their bytes.
    EXPECT_EQ(r.fileNames[1][0], '#');
    EXPECT_EQ(r.textureNames[8][0], '#');
    EXPECT_EQ(r.renderStyleNames[3][0], '#');
}

TEST(ModelCreateRequestTest, LongTextsKeep126CharactersAndANullModelChangesNothing) {
    ModelTemplate model;
    // The three lengths lie on both sides of the limit: 126 fits whole, 127 loses one character
    // and 200 loses 74.
    model.modelFile = std::string(200, 'm');
    model.objectName = std::string(126, 'o');
    model.skins = {std::string(127, 's')};
    engine::ObjectCreateRecord r = MarkedRequest();
    FillModelCreateRequest(r, &model);
    struct Case {
        const char* what;
        const char* field;
        std::size_t length;
    };
    const Case cases[] = {
        {"model file", r.fileNames[0], 126}, {"object name", r.extraName, 126}, {"skin", r.textureNames[0], 126}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::strlen(c.field), c.length) << c.what;
        // The end mark comes right after the kept characters, so even a text that was cut reads as
        // a proper C string.
        EXPECT_EQ(c.field[126], '\0') << c.what;
        EXPECT_EQ(c.field[127], '#') << c.what; // the last byte is left as it was
    }

    engine::ObjectCreateRecord untouched = MarkedRequest();
    FillModelCreateRequest(untouched, nullptr);
    // A freshly marked record serves as the reference, and the comparison covers the whole array,
    // not just the first name.
    EXPECT_EQ(std::memcmp(untouched.fileNames, MarkedRequest().fileNames, sizeof untouched.fileNames), 0);
    EXPECT_EQ(untouched.extraName[0], '#');
}

TEST(ObjectCreateRecordTest, ClearResetsTheFieldsAndKeepsTheOwnedArrays) {
    engine::ObjectCreateRecord r = MarkedRequest();
    r.objectType = 5;
    r.flags = 7;
    r.flags2 = 64;
    r.position = {1, 2, 3};
    r.scale = {2, 2, 2};
    r.rotation = {0.5f, 0.5f, 0.5f, 0.5f};
    // firstArray owns this memory and firstCount holds its length, so the two have to be set
    // together.
    r.firstArray.reset(new std::uint32_t[3]{1, 2, 3});
    r.firstCount = 3;
    // Keeping the address lets the check after Clear tell the same allocation from a copy with
    // equal contents.
    std::uint32_t* first = r.firstArray.get();
    r.Clear();
    EXPECT_EQ(r.objectType, 0);
    EXPECT_EQ(r.flags, 0u);
    EXPECT_EQ(r.flags2, 0u);
    EXPECT_EQ(r.position.x + r.position.y + r.position.z, 0.0f);
    // Scale goes back to 1 and rotation to (0, 0, 0, 1), the identity quaternion. With zeros, the
    // scale would shrink an object to nothing and the rotation would not be a valid one.
    EXPECT_EQ(std::vector<float>({r.scale.x, r.scale.y, r.scale.z}), std::vector<float>({1, 1, 1}));
    EXPECT_EQ(std::vector<float>({r.rotation.x, r.rotation.y, r.rotation.z, r.rotation.w}),
              std::vector<float>({0, 0, 0, 1}));
    // An end mark in the first byte is enough to make a name read as empty; the bytes after it are
    // not checked.
    for (const auto& name : r.fileNames) EXPECT_EQ(name[0], '\0');
    for (const auto& name : r.textureNames) EXPECT_EQ(name[0], '\0');
    for (const auto& name : r.renderStyleNames) EXPECT_EQ(name[0], '\0');
    EXPECT_EQ(r.extraName[0], '\0');
    // Clear leaves the array and its count in place, so whoever reuses a record must call
    // FreeArrays as well or the old data carries over.
    EXPECT_EQ(r.firstArray.get(), first);
    EXPECT_EQ(r.firstCount, 3u);

    // The pointer and its count are reset together, so no count is left describing memory that is
    // gone.
    r.FreeArrays();
    EXPECT_EQ(r.firstArray, nullptr);
    EXPECT_EQ(r.firstCount, 0u);
    r.FreeArrays(); // nothing left: no change
    EXPECT_EQ(r.secondArray, nullptr);
    EXPECT_EQ(r.secondCount, 0u);
}

} // namespace
