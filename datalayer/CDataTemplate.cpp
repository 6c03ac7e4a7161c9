/*
 * Loads the game's data tables and answers look-ups in them. For a record type, a reader function
 * ties column names to struct members, and some types also have a check function that tests a
 * row's values; Load hands both to the table together with the function that builds a row's key.
 * Getters by key rebuild that key from their arguments, so the two sides must be changed together.
 * Pointers they return lead into the tables, so they must not be kept across Load or Clear. Route
 * links and FindNpc entries also have pointer lists, rebuilt after their table.
 */
#include "datalayer/CDataTemplate.h"

#include <algorithm>
#include <cstdlib>

#include "datalayer/DataHost.h"
#include "datalayer/DataLog.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::CheckList, datalayer::Key32, datalayer::KeyById, datalayer::KeyPair;

namespace {

// The string is the column's name in the data and the member pointer is where its value goes, so a
// member may be renamed freely while a changed string loses touch with the data. The other readers
// work the same way.
const datalayer::XdsRecordReader<SpellTemplate>& SpellReader() {
    using T = SpellTemplate;
    // Built on the first call and kept for the rest of the run, which lets the function return a
    // reference and spares later loads the work.
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"profession", &T::profession},
        {"name", &T::name},
        {"description", &T::description},
        {"requiredLevel", &T::requiredLevel},
        {"reputationId", &T::reputationId},
        {"damageType", &T::damageType},
        {"spellKind", &T::spellKind},
        {"kindValue", &T::kindValue},
        {"level", &T::level},
        {"pose", &T::pose},
        {"manaCost", &T::manaCost},
        {"nimbusCost", &T::nimbusCost},
        {"costAttribute", &T::costAttribute},
        {"cost", &T::cost},
        {"requiredItem", &T::requiredItem},
        {"requiredItemCount", &T::requiredItemCount},
        {"triggerTimeMs", &T::triggerTimeMs},
        {"cooldownMs", &T::cooldownMs},
        {"interruptRate", &T::interruptRate},
        {"spellType", &T::spellType},
        {"triggerMode", &T::triggerMode},
        {"valueA", &T::valueA},
        {"valueB", &T::valueB},
        {"effectA", &T::effectA},
        {"effectB", &T::effectB},
        {"distance", &T::distance},
        {"nextLevelId", &T::nextLevelId},
        {"defaultFlag", &T::defaultFlag},
        {"poseEffectId", &T::poseEffectId},
        {"linkedSpellId", &T::linkedSpellId},
        {"bookPosition", &T::bookPosition},
        {"linkedPosition", &T::linkedPosition},
        {"activationMark", &T::activationMark},
        {"costList", &T::costList},
        {"prerequisiteSpellId", &T::prerequisiteSpellId},
        {"craftMax", &T::craftMax},
        {"iconStyle", &T::iconStyle},
        {"castKind", &T::castKind},
        {"trumpMarker", &T::trumpMarker},
    };
    return r;
}

const datalayer::XdsRecordReader<SpellEffectTemplate>& SpellEffectReader() {
    using T = SpellEffectTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"description", &T::description},
        {"spellKind", &T::spellKind},
        {"effectKind", &T::effectKind},
        {"durationMs", &T::durationMs},
        {"tickMs", &T::tickMs},
        {"u", &T::u},
        {"a", &T::a},
        {"b", &T::b},
        {"c", &T::c},
        {"d", &T::d},
        {"stacking", &T::stacking},
        {"iconStyle", &T::iconStyle},
        {"debuff", &T::debuff},
        {"classValue", &T::classValue},
        {"rowA", &T::rowA},
        {"rowB", &T::rowB},
        {"fixed", &T::fixed},
        {"order", &T::order},
        {"display", &T::display},
    };
    return r;
}

const datalayer::XdsRecordReader<MapTemplate>& MapReader() {
    using T = MapTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"displayName", &T::displayName},
        {"width", &T::width},
        {"depth", &T::depth},
        {"terrainWidth", &T::terrainWidth},
        {"terrainDepth", &T::terrainDepth},
        {"pictureId", &T::pictureId},
        {"mapType", &T::mapType},
        {"musicId", &T::musicId},
        {"mapFile", &T::mapFile},
        {"worldFile", &T::worldFile},
        {"loadingPictureId", &T::loadingPictureId},
        {"pictureName", &T::pictureName},
    };
    return r;
}

// Set and index together make the key of a cursor; CheckCursor also limits the index.
const datalayer::XdsRecordReader<CursorRecord>& CursorReader() {
    using T = CursorRecord;
    static const datalayer::XdsRecordReader<T> r{{"set", &T::set, true}, {"index", &T::index, true}, {"file", &T::file, true}};
    return r;
}

const datalayer::XdsRecordReader<NpcTemplate>& NpcReader() {
    using T = NpcTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"cursor", &T::cursor},
        {"missionId", &T::missionId},
        {"conditionCode", &T::conditionCode},
        {"gatherSkill", &T::gatherSkill},
        {"gatherSkillLevel", &T::gatherSkillLevel},
        {"gatherTime", &T::gatherTime},
        {"skillNodeName", &T::skillNodeName},
        {"toolName", &T::toolName},
    };
    return r;
}

// The columns and members keep the data's own prefixed names, so the key is built from iID by a
// small function in Load and not by KeyById.
const datalayer::XdsRecordReader<ErrorRecord>& ErrorReader() {
    using T = ErrorRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"iID", &T::iID, true},       {"szErrorCode", &T::szErrorCode}, {"szInfo", &T::szInfo},
        {"szChinese", &T::szChinese}, {"szEnglish", &T::szEnglish},     {"iPoint", &T::iPoint},
        {"iColor", &T::iColor},       {"iSound", &T::iSound},
    };
    return r;
}

const datalayer::XdsRecordReader<FormulaTemplate>& FormulaReader() {
    using T = FormulaTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"text", &T::text}};
    return r;
}

// The record has a name but no number, and Load passes no key function for it; GetWebQueryNames
// gives out the whole list instead.
const datalayer::XdsRecordReader<ResourcePack>& WebQueryReader() {
    using T = ResourcePack;
    static const datalayer::XdsRecordReader<T> r{{"name", &T::name, true}, {"file", &T::file}};
    return r;
}

// The awardItem, optionalAward and condition columns are lists whose lengths CheckMission tests.
// The column conditionText fills the member conditionTexts, and CheckMission reports it under the
// column's name so that a message can be matched with the data.
const datalayer::XdsRecordReader<MissionTemplate>& MissionReader() {
    using T = MissionTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"giverText", &T::giverText},
        {"groupText", &T::groupText},
        {"brief", &T::brief},
        {"description", &T::description},
        {"completionText", &T::completionText},
        {"type", &T::type},
        {"switch", &T::switchFlags},
        {"level", &T::level},
        {"timeLimit", &T::timeLimit},
        {"formulaSwitch", &T::formulaSwitch},
        {"moneyAwards", &T::moneyAwards},
        {"experienceAward", &T::experienceAward},
        {"sinAward", &T::sinAward},
        {"titleAward", &T::titleAward},
        {"imageValueAward", &T::imageValueAward},
        {"cooperateAward", &T::cooperateAward},
        {"campContribution", &T::campContribution},
        {"guildContribution", &T::guildContribution},
        {"clanContribution", &T::clanContribution},
        {"clanFunds", &T::clanFunds},
        {"guildFunds", &T::guildFunds},
        {"clanBoom", &T::clanBoom},
        {"guildBoom", &T::guildBoom},
        {"reputationId", &T::reputationId},
        {"reputationAmount", &T::reputationAmount},
        {"imageValueAward2", &T::imageValueAward2},
        {"giverId", &T::giverId},
        {"handInId", &T::handInId},
        {"pathButtons", &T::pathButtons},
        {"teamFinding", &T::teamFinding},
        {"sequential", &T::sequential},
        {"switch", &T::switchValue},
        {"awardItemIds", &T::awardItemIds},
        {"awardItemCounts", &T::awardItemCounts},
        {"optionalAwardIds", &T::optionalAwardIds},
        {"optionalAwardCounts", &T::optionalAwardCounts},
        {"conditionKinds", &T::conditionKinds},
        {"conditionCounts", &T::conditionCounts},
        {"conditionTargets", &T::conditionTargets},
        {"conditionText", &T::conditionTexts},
    };
    return r;
}

// MissionKindTemplate shares many column names with the mission but is a type of its own, so a
// column added to one reader isn't read by the other.
const datalayer::XdsRecordReader<MissionKindTemplate>& MissionKindReader() {
    using T = MissionKindTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"clanContributionLost", &T::clanContributionLost},
        {"guildContributionLost", &T::guildContributionLost},
        {"campContributionLost", &T::campContributionLost},
        {"moneyAwards", &T::moneyAwards},
        {"experienceAward", &T::experienceAward},
        {"campContribution", &T::campContribution},
        {"guildContribution", &T::guildContribution},
        {"clanContribution", &T::clanContribution},
        {"clanFunds", &T::clanFunds},
        {"guildFunds", &T::guildFunds},
        {"clanBoom", &T::clanBoom},
        {"guildBoom", &T::guildBoom},
        {"reputationId", &T::reputationId},
        {"reputationAmount", &T::reputationAmount},
        {"imageValueAward", &T::imageValueAward},
        {"awardItemIds", &T::awardItemIds},
        {"awardItemCounts", &T::awardItemCounts},
    };
    return r;
}

const datalayer::XdsRecordReader<MissionTrackTemplate>& MissionTrackReader() {
    using T = MissionTrackTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"instanceId", &T::instanceId}, {"name", &T::name}};
    return r;
}

// The level serves as the key, which is why Load gives this table its own key function; NobleLevel
// is handled likewise.
const datalayer::XdsRecordReader<SocialityTemplate>& SocialityReader() {
    using T = SocialityTemplate;
    static const datalayer::XdsRecordReader<T> r{{"level", &T::level, true}, {"boomLimit", &T::boomLimit}};
    return r;
}

// Keyed by level. The four privilege columns are lists that CheckNobleLevel holds to one common
// limit.
const datalayer::XdsRecordReader<NobleLevelTemplate>& NobleLevelReader() {
    using T = NobleLevelTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"level", &T::level, true},
        {"name", &T::name},
        {"experience", &T::experience},
        {"persistenceDivisor", &T::persistenceDivisor},
        {"privilegeModes", &T::privilegeModes},
        {"privilegeTypes", &T::privilegeTypes},
        {"privilegeParams", &T::privilegeParams},
        {"privilegeLimits", &T::privilegeLimits},
    };
    return r;
}

const datalayer::XdsRecordReader<SuiteTemplate>& SuiteReader() {
    using T = SuiteTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"memberItems", &T::memberItems},
        {"bonusKinds", &T::bonusKinds},
        {"bonusValues", &T::bonusValues},
        {"bonusText", &T::bonusTexts},
    };
    return r;
}

const datalayer::XdsRecordReader<AlterationRule>& UpgradeReader() {
    using T = AlterationRule;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},          {"rates", &T::rates},
                                      {"equipKindMask", &T::equipKindMask}, {"minLevel", &T::minLevel},
                                      {"maxLevel", &T::maxLevel},       {"bonusId", &T::bonusId},
                                      {"currencyType", &T::currencyType}, {"cost", &T::cost},
                                      {"toolTemplateId", &T::toolTemplateId}, {"nextRuleId", &T::nextRuleId},
                                      {"guaranteeTemplateId", &T::guaranteeTemplateId},
                                      {"guaranteeCount", &T::guaranteeCount}};
    return r;
}

// Two columns feed members of another name: noLabels goes to noLabelsMarker and checkPoint to
// checkPointTexts. CheckGuide reports the latter by its column name.
const datalayer::XdsRecordReader<GuideTemplate>& GuideReader() {
    using T = GuideTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"kind", &T::kind},
        {"prizeItemIds", &T::prizeItemIds},
        {"prizeCounts", &T::prizeCounts},
        {"prizeImages", &T::prizeImages},
        {"iconStyle", &T::iconStyle},
        {"promptText", &T::promptText},
        {"description", &T::description},
        {"promptOnAdd", &T::promptOnAdd},
        {"promptOnFinish", &T::promptOnFinish},
        {"noLabels", &T::noLabelsMarker},
        {"surpriseDay", &T::surpriseDay},
        {"showInHintList", &T::showInHintList},
        {"raceFlags", &T::raceFlags},
        {"formulaSwitch", &T::formulaSwitch},
        {"gold", &T::gold},
        {"goldTicket", &T::goldTicket},
        {"silver", &T::silver},
        {"silverTicket", &T::silverTicket},
        {"experience", &T::experience},
        {"title", &T::title},
        {"honour", &T::honour},
        {"reputationId", &T::reputationId},
        {"reputationAmount", &T::reputationAmount},
        {"checkPoint", &T::checkPointTexts},
        {"firstLabelId", &T::firstLabelId},
    };
    return r;
}

// Texts read here are limited afterwards by CheckGuideLabel, with one limit for the condition,
// show and anchor texts and a larger one for text itself.
const datalayer::XdsRecordReader<GuideLabelTemplate>& GuideLabelReader() {
    using T = GuideLabelTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"nextId", &T::nextId},
        {"conditionKinds", &T::conditionKinds},
        {"conditionValues", &T::conditionValues},
        {"conditionText", &T::conditionTexts},
        {"showKind", &T::showKind},
        {"showValue", &T::showValue},
        {"doneWhenHidden", &T::doneWhenHidden},
        {"showText", &T::showText},
        {"anchorKind", &T::anchorKind},
        {"anchorText", &T::anchorText},
        {"text", &T::text},
        {"pictureStyle", &T::pictureStyle},
        {"form", &T::form},
        {"soundId", &T::soundId},
    };
    return r;
}

const datalayer::XdsRecordReader<SoundTemplate>& SoundReader() {
    using T = SoundTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"path", &T::path, true}, {"priority", &T::priority}};
    return r;
}

// The column track fills a list of names; CheckMusic limits how many there may be and how long
// each is.
const datalayer::XdsRecordReader<MusicTemplate>& MusicReader() {
    using T = MusicTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},       {"track", &T::tracks},      {"minPause", &T::minPause},
        {"maxPause", &T::maxPause}, {"playMode", &T::playMode},
    };
    return r;
}

// Neither id nor kind is enough to name an activity: Load builds the key from both, so one id may
// occur with several kinds.
const datalayer::XdsRecordReader<ActivityTemplate>& ActivityReader() {
    using T = ActivityTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"kind", &T::kind, true},
        {"name", &T::name},
        {"rewardItems", &T::rewardItems},
        {"listGroup", &T::listGroup},
        {"timeText", &T::timeText},
        {"experienceRating", &T::experienceRating},
        {"itemRating", &T::itemRating},
        {"transportRefuse", &T::transportRefuse},
        {"iconStyle", &T::iconStyle},
        {"brief", &T::brief},
        {"detail", &T::detail},
        {"locationId", &T::locationId},
        {"moduleMask", &T::moduleMask},
        {"minLevel", &T::minLevel},
    };
    return r;
}

const datalayer::XdsRecordReader<FaceRecord>& FaceReader() {
    using T = FaceRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"sprite", &T::spriteFile, true},
    };
    return r;
}

const datalayer::XdsRecordReader<ModelTemplate>& ModelReader() {
    using T = ModelTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true}, {"objectName", &T::objectName},   {"modelFile", &T::modelFile},
        {"skin", &T::skins},  {"renderStyle", &T::renderStyle}, {"effectGroup", &T::effectGroup},
    };
    return r;
}

// One row of "Rule" or "ActionCondition": the entry and the rule id or action key it belongs to.
struct RuleEntryRow {
    // Set for rows of Rule only; in ActionCondition rows it stays 0, because that reader has no
    // such column.
    std::int32_t ruleId = 0;
    // Kind and window are filled by the ActionCondition reader only, so entries of a rule carry 0
    // in both.
    std::int32_t conditionKind = 0;
    std::int32_t conditionWindow = 0;
    // In Rule rows this is one more value of the entry; in ActionCondition rows it is also the key
    // under which the entry is filed.
    std::int32_t actionKey = 0;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    std::int32_t errorId = 0;
    std::string text;

    // Leaves out ruleId, since it becomes the key of rules_. The action key is copied in both
    // cases, although actionConditions_ is already filed by it.
    RuleEntry Entry() const {
        RuleEntry e;
        e.conditionKind = conditionKind;
        e.conditionWindow = conditionWindow;
        e.actionKey = actionKey;
        e.param1 = param1;
        e.param2 = param2;
        e.errorId = errorId;
        e.text = text;
        return e;
    }
};

// One row type serves two tables with different columns. The argument must fit the table being
// loaded: with true, a row takes ruleId and no condition columns; with false it is the other way
// round. Both readers are built on the first call, whichever is asked for.
const datalayer::XdsRecordReader<RuleEntryRow>& RuleEntryReader(bool ruleRows) {
    using T = RuleEntryRow;
    static const datalayer::XdsRecordReader<T> rules{
        {"ruleId", &T::ruleId, true}, {"actionKey", &T::actionKey, true}, {"param1", &T::param1},
        {"param2", &T::param2},       {"errorId", &T::errorId},           {"text", &T::text},
    };
    static const datalayer::XdsRecordReader<T> conditions{
        {"actionKey", &T::actionKey, true},
        {"conditionKind", &T::conditionKind, true},
        {"conditionWindow", &T::conditionWindow, true},
        {"param1", &T::param1},
        {"param2", &T::param2},
        {"errorId", &T::errorId},
        {"text", &T::text},
    };
    return ruleRows ? rules : conditions;
}

const datalayer::XdsRecordReader<WorldObjectTemplate>& WorldObjectReader() {
    using T = WorldObjectTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"name", &T::name}};
    return r;
}

const datalayer::XdsRecordReader<Province>& ProvinceReader() {
    using T = Province;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"name", &T::name}};
    return r;
}

// The province is stored in the row but isn't part of the key: cities are keyed by id alone, so
// ids have to be unique across provinces.
const datalayer::XdsRecordReader<City>& CityReader() {
    using T = City;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"province", &T::provinceId, true}, {"name", &T::name}};
    return r;
}

// Tips have no key; GetLoadingTips goes through them in row order.
const datalayer::XdsRecordReader<LoadingTipTemplate>& LoadingTipReader() {
    using T = LoadingTipTemplate;
    static const datalayer::XdsRecordReader<T> r{{"text", &T::text, true}};
    return r;
}

// Shared by the tables ItemKind, ItemClass and ItemNameSuffix, so a change of columns here touches
// all three.
const datalayer::XdsRecordReader<ItemKindTemplate>& ItemKindReader() {
    using T = ItemKindTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"name", &T::name}, {"shortcut", &T::shortcut}};
    return r;
}

const datalayer::XdsRecordReader<LocationTemplate>& LocationReader() {
    using T = LocationTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true}, {"name", &T::name},     {"linkColor", &T::linkColor},
        {"maps", &T::maps},   {"standX", &T::standX}, {"standZ", &T::standZ},
    };
    return r;
}

// Links get no key function in Load. They are reached as a list, and CheckRouteLink looks at their
// cost.
const datalayer::XdsRecordReader<RouteLink>& RouteLinkReader() {
    using T = RouteLink;
    static const datalayer::XdsRecordReader<T> r{
        {"fromNode", &T::fromNode, true},
        {"fromMap", &T::fromMap, true},
        {"x", &T::x},
        {"y", &T::y},
        {"z", &T::z},
        {"toNode", &T::toNode, true},
        {"cost", &T::cost},
    };
    return r;
}

const datalayer::XdsRecordReader<FindNpcRecord>& FindNpcReader() {
    using T = FindNpcRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"minLevel", &T::minLevel},
        {"maxLevel", &T::maxLevel},
        {"mapId", &T::mapId},
        {"categoryName", &T::categoryName},
        {"categoryId", &T::categoryId, true},
        {"entryName", &T::entryName},
        {"entryId", &T::entryId, true},
        {"npcId", &T::npcId},
        {"tip", &T::tip},
    };
    return r;
}

const datalayer::XdsRecordReader<ReputationTemplate>& ReputationReader() {
    using T = ReputationTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},       {"name", &T::name},
                                      {"thresholds", &T::thresholds}, {"description", &T::description},
                                      {"group", &T::group},           {"order", &T::order}};
    return r;
}

// Looked up by name through a scan in GetDialogConfig, so Load passes no key function.
const datalayer::XdsRecordReader<DialogConfigTemplate>& DialogConfigReader() {
    using T = DialogConfigTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"name", &T::name, true}, {"mallCatalogue", &T::mallCatalogue}, {"mallPage", &T::mallPage}};
    return r;
}

// Of this long list of columns CheckItem tests just maxSockets; the rest reach the callers of
// GetItemTemplate as they were read.
const datalayer::XdsRecordReader<ItemTemplate>& ItemReader() {
    using T = ItemTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"description", &T::description},
        {"kind", &T::kind},
        {"raceMask", &T::raceMask},
        {"subKind", &T::subKind},
        {"appraisalCost", &T::appraisalCost},
        {"sellPrice", &T::sellPrice},
        {"priceCurrency", &T::priceCurrency},
        {"quality", &T::quality},
        {"stackSize", &T::stackSize},
        {"kindValue", &T::kindValue},
        {"businessGoodsId", &T::businessGoodsId},
        {"speakerTime", &T::speakerTime},
        {"speakerEffect", &T::speakerEffect},
        {"speakerSound", &T::speakerSound},
        {"previewModel", &T::previewModel},
        {"bindKind", &T::bindKind},
        {"timeLimit", &T::timeLimit},
        {"iconStyle", &T::iconStyle},
        {"speakerSprite", &T::speakerSprite},
        {"pairValues", &T::pairValues},
        {"pairRates", &T::pairRates},
        {"professionMask", &T::professionMask},
        {"genderMask", &T::genderMask},
        {"reputationId", &T::reputationId},
        {"reputationPoints", &T::reputationPoints},
        {"titleRequirementA", &T::titleRequirementA},
        {"titleRequirementB", &T::titleRequirementB},
        {"spellRequirementId", &T::spellRequirementId},
        {"spellRequirementLevel", &T::spellRequirementLevel},
        {"levelMin", &T::levelMin},
        {"levelMax", &T::levelMax},
        {"limitKind", &T::limitKind},
        {"maxDurability", &T::maxDurability},
        {"durabilityFlag", &T::durabilityFlag},
        {"physicalAttackMin", &T::physicalAttackMin},
        {"physicalAttackMax", &T::physicalAttackMax},
        {"magicAttackMin", &T::magicAttackMin},
        {"magicAttackMax", &T::magicAttackMax},
        {"fightValue", &T::fightValue},
        {"attributeBlock", &T::attributeBlock},
        {"immunityMask", &T::immunityMask},
        {"suiteId", &T::suiteId},
        {"maxSockets", &T::maxSockets},
        {"socketRuleBase", &T::socketRuleBase},
        {"upgradeable", &T::upgradeable},
        {"gemGrade", &T::gemGrade},
        {"gradeValue", &T::gradeValue},
        {"rateBonus", &T::rateBonus},
        {"splitId", &T::splitId},
        {"lifetime", &T::lifetime},
        // Item tooltip values.
        {"chantTimeMs", &T::chantTimeMs},
        {"cooldownMs", &T::cooldownMs},
        {"availableTime", &T::availableTime},
        {"itemLevel", &T::itemLevel},
        {"recoverDurationMs", &T::recoverDurationMs},
        {"recoverIntervalMs", &T::recoverIntervalMs},
        {"energyFormulaFlag", &T::energyFormulaFlag},
        {"bookSpellId", &T::bookSpellId},
        {"k1", &T::k1},
        {"k2", &T::k2},
        {"k3", &T::k3},
        {"k4", &T::k4},
        {"lifeRestore", &T::lifeRestore},
        {"manaRestore", &T::manaRestore},
        {"experienceValue", &T::experienceValue},
        {"repairPrice", &T::repairPrice},
        {"refineExclusion", &T::refineExclusion},
        {"energyBonus", &T::energyBonus},
        {"grade", &T::grade},
        {"star", &T::star},
        {"prizeGroup", &T::prizeGroup},
        {"fightBonus", &T::fightBonus},
        // Random attributes.
        {"randomStrength", &T::randomStrength},
        // Trump mixing, consignment and magic items.
        {"mixAdd", &T::mixAdd},
        {"mixMin", &T::mixMin},
        {"mixMax", &T::mixMax},
        {"consignable", &T::consignable},
        {"magicItemRule", &T::magicItemRule},
    };
    return r;
}

const datalayer::XdsRecordReader<ItemBonusRecord>& ItemBonusReader() {
    using T = ItemBonusRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},           {"name", &T::name},
        {"starCount", &T::starCount},   {"pairKeys", &T::pairKeys},
        {"pairValues", &T::pairValues}, {"factor", &T::factor},
    };
    return r;
}

bool CheckItemBonus(const ItemBonusRecord& t, std::string& reason);

// Like the check functions below, it returns true for an acceptable row, or false with a reason
// filled in. Cursor indexes start at 1, so 0 is refused and kCursorCount itself is accepted.
bool CheckCursor(const CursorRecord& c, std::string& reason) {
    if (c.index < 1 || c.index > CDataTemplate::kCursorCount) {
        reason =
            "cursor index " + std::to_string(c.index) + " outside 1.." + std::to_string(CDataTemplate::kCursorCount);
        return false;
    }
    return true;
}

// The range includes both ends: 0 and 4 pass, -1 and 5 do not.
bool CheckItem(const ItemTemplate& t, std::string& reason) {
    if (t.maxSockets < 0 || t.maxSockets > 4) {
        reason = "maxSockets " + std::to_string(t.maxSockets) + " outside 0..4";
        return false;
    }
    return true;
}

// The lists are tested in turn and the first one that fails ends the chain, so reason speaks of
// that list alone. The names passed to CheckList are column names from MissionReader and should be
// kept the same as there.
bool CheckMission(const MissionTemplate& t, std::string& reason) {
    // One limit covers the fixed and the optional awards, and one the four condition lists;
    // raising a limit affects the whole group.
    const int awards = MissionTemplate::kAwardItemCount, conditions = MissionTemplate::kConditionCount;
    return CheckList("moneyAwards", t.moneyAwards, MissionTemplate::kMoneyAwardCount, reason) &&
           CheckList("awardItemIds", t.awardItemIds, awards, reason) &&
           CheckList("awardItemCounts", t.awardItemCounts, awards, reason) &&
           CheckList("optionalAwardIds", t.optionalAwardIds, awards, reason) &&
           CheckList("optionalAwardCounts", t.optionalAwardCounts, awards, reason) &&
           CheckList("conditionKinds", t.conditionKinds, conditions, reason) &&
           CheckList("conditionCounts", t.conditionCounts, conditions, reason) &&
           CheckList("conditionTargets", t.conditionTargets, conditions, reason) &&
           CheckList("conditionText", t.conditionTexts, conditions, reason);
}

bool CheckMissionKind(const MissionKindTemplate& t, std::string& reason) {
    // Takes the counts of MissionKindTemplate, not of MissionTemplate, as the two types define
    // their own.
    const int awards = MissionKindTemplate::kAwardItemCount;
    return CheckList("moneyAwards", t.moneyAwards, MissionKindTemplate::kMoneyAwardCount, reason) &&
           CheckList("awardItemIds", t.awardItemIds, awards, reason) &&
           CheckList("awardItemCounts", t.awardItemCounts, awards, reason);
}

bool CheckNobleLevel(const NobleLevelTemplate& t, std::string& reason) {
    const int n = NobleLevelTemplate::kPrivilegeCount;
    return CheckList("privilegeModes", t.privilegeModes, n, reason) &&
           CheckList("privilegeTypes", t.privilegeTypes, n, reason) &&
           CheckList("privilegeParams", t.privilegeParams, n, reason) &&
           CheckList("privilegeLimits", t.privilegeLimits, n, reason);
}

// Keys and values are stored as two lists, so both are held to the same limit.
bool CheckItemBonus(const ItemBonusRecord& t, std::string& reason) {
    return CheckList("pairKeys", t.pairKeys, ItemBonusRecord::kPairCount, reason) &&
           CheckList("pairValues", t.pairValues, ItemBonusRecord::kPairCount, reason);
}

bool CheckSuite(const SuiteTemplate& t, std::string& reason) {
    // Kinds, values and texts of the bonuses share this limit; the member items have their own.
    const int bonuses = SuiteTemplate::kBonusCount;
    return CheckList("memberItems", t.memberItems, SuiteTemplate::kMemberCount, reason) &&
           CheckList("bonusKinds", t.bonusKinds, bonuses, reason) &&
           CheckList("bonusValues", t.bonusValues, bonuses, reason) &&
           CheckList("bonusText", t.bonusTexts, bonuses, reason);
}

bool CheckUpgrade(const AlterationRule& t, std::string& reason) {
    return CheckList("rates", t.rates, AlterationRule::kRateCount, reason);
}

bool CheckGuide(const GuideTemplate& t, std::string& reason) {
    // The three prize lists share a limit; race flags and check points have one each.
    const int n = GuideTemplate::kPrizeCount;
    return CheckList("prizeItemIds", t.prizeItemIds, n, reason) && CheckList("prizeCounts", t.prizeCounts, n, reason) &&
           CheckList("prizeImages", t.prizeImages, n, reason) &&
           CheckList("raceFlags", t.raceFlags, GuideTemplate::kRaceFlagCount, reason) &&
           CheckList("checkPoint", t.checkPointTexts, GuideTemplate::kCheckPointCount, reason);
}

bool CheckSound(const SoundTemplate& t, std::string& reason) {
    // The size counts bytes, so text in a multi-byte encoding reaches the limit with fewer
    // characters. A path of 127 bytes passes, one of 128 doesn't.
    if (t.path.size() > 127) {
        reason = "path longer than 127 characters";
        return false;
    }
    return true;
}

bool CheckMusic(const MusicTemplate& t, std::string& reason) {
    // The number of tracks is tested first, so a list refused for its length isn't searched for
    // overlong names.
    if (!CheckList("track", t.tracks, MusicTemplate::kTrackCount, reason)) return false;
    for (const std::string& track : t.tracks) {
        // One overlong track refuses the whole record, the good tracks included.
        if (track.size() > 127) {
            reason = "track longer than 127 characters";
            return false;
        }
    }
    return true;
}

bool CheckGuideLabel(const GuideLabelTemplate& t, std::string& reason) {
    const int n = GuideLabelTemplate::kConditionCount;
    if (!CheckList("conditionKinds", t.conditionKinds, n, reason) ||
        !CheckList("conditionValues", t.conditionValues, n, reason) ||
        !CheckList("conditionText", t.conditionTexts, n, reason))
        return false;
    // The texts keep the room the label system's readers give them.
    const std::size_t cap = GuideLabelTemplate::kTextCapacity;
    // The sizes of show text, anchor text and the condition texts are gathered into one flag, so
    // the reason doesn't tell which of them was too long.
    bool fits = t.showText.size() <= cap && t.anchorText.size() <= cap;
    for (const std::string& text : t.conditionTexts) fits = fits && text.size() <= cap;
    if (!fits) {
        // The limit is written out here, so a change of kTextCapacity needs this text changed with
        // it; the same goes for kLabelTextCapacity below.
        reason = "text longer than 511 bytes";
        return false;
    }
    // The label's main text has a limit of its own and is tested apart from the others.
    if (t.text.size() > GuideLabelTemplate::kLabelTextCapacity) {
        reason = "text longer than 1023 bytes";
        return false;
    }
    return true;
}

bool CheckActivity(const ActivityTemplate& t, std::string& reason) {
    return CheckList("rewardItems", t.rewardItems, ActivityTemplate::kRewardItemCount, reason);
}

bool CheckModel(const ModelTemplate& t, std::string& reason) {
    return CheckList("skin", t.skins, ModelTemplate::kSkinCount, reason);
}

// The two coordinate lists share a limit because an x and a z make one stand point; the maps are
// counted separately.
bool CheckLocation(const LocationTemplate& t, std::string& reason) {
    return CheckList("maps", t.maps, LocationTemplate::kMapCount, reason) &&
           CheckList("standX", t.standX, LocationTemplate::kStandPointCount, reason) &&
           CheckList("standZ", t.standZ, LocationTemplate::kStandPointCount, reason);
}

bool CheckRouteLink(const RouteLink& t, std::string& reason) {
    // A cost of 0 is accepted; the reason is written only for a negative one.
    if (t.cost >= 0) return true;
    reason = "negative cost " + std::to_string(t.cost);
    return false;
}

bool CheckReputation(const ReputationTemplate& t, std::string& reason) {
    return CheckList("thresholds", t.thresholds, ReputationTemplate::kLevelCount, reason);
}

// Item tooltip tables.
const datalayer::XdsRecordReader<TitleTemplate>& TitleReader() {
    using T = TitleTemplate;
    // Requirements A and B are also read as a pair by GetTitleByRequirement, which finds a title
    // without its id.
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"requirementA", &T::requirementA},
        {"requirementB", &T::requirementB},
        {"displayValue", &T::displayValue},
        {"imageId", &T::imageId},
        {"type", &T::type},
        {"hiddenUnlessOwned", &T::hiddenUnlessOwned},
        {"way", &T::wayText},
        {"effect", &T::effectText},
        {"attributeKinds", &T::attributeKinds},
        {"attributeValues", &T::attributeValues},
    };
    return r;
}

const datalayer::XdsRecordReader<CreatureTemplate>& CreatureReader() {
    using T = CreatureTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"name", &T::name},
        {"functionIcon", &T::functionIcon},
        {"headPicture", &T::headPicture},
        {"levelCap", &T::levelCap},
        {"damageType", &T::damageType},
    };
    return r;
}

// Reads the table Fellow; records of this type come out through GetFellowTemplate.
const datalayer::XdsRecordReader<PartnerTemplate>& FellowReader() {
    using T = PartnerTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},         {"level", &T::level},         {"energy", &T::energy},
        {"status", &T::status},       {"mood", &T::mood},           {"stoves", &T::stoves},
        {"slotsA", &T::slotsA},       {"slotsB", &T::slotsB},       {"slotsC", &T::slotsC},
        {"maxStoves", &T::maxStoves}, {"maxSlotsA", &T::maxSlotsA}, {"maxSlotsB", &T::maxSlotsB},
        {"maxSlotsC", &T::maxSlotsC}, {"background", &T::background},
    };
    return r;
}

// Serves two tables of the same form, FellowMood and FellowStatus.
const datalayer::XdsRecordReader<NameDescRecord>& NameDescReader() {
    using T = NameDescRecord;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"name", &T::name}, {"description", &T::description}};
    return r;
}

// One data table holds several level tables, told apart by the table column, so the key is made of
// table and level. The experience column is kept as text, and GetLevelRowByValue turns it into a
// number when it compares.
const datalayer::XdsRecordReader<LevelRow>& LevelRowReader() {
    using T = LevelRow;
    static const datalayer::XdsRecordReader<T> r{
        {"table", &T::table, true},
        {"level", &T::level, true},
        {"experience", &T::experience},
        {"maxFatigue", &T::maxFatigue},
        {"physicalHit", &T::physicalHitFactor},
        {"physicalStrongHit", &T::physicalStrongHitFactor},
        {"magicHit", &T::magicHitFactor},
        {"magicStrongHit", &T::magicStrongHitFactor},
        {"physicalDodge", &T::physicalDodgeFactor},
        {"magicDodge", &T::magicDodgeFactor}};
    return r;
}

// A price factor belongs to one kind of goods in one market, so both make the key.
const datalayer::XdsRecordReader<BusinessPrice>& BusinessPriceReader() {
    using T = BusinessPrice;
    static const datalayer::XdsRecordReader<T> r{{"market", &T::market, true}, {"goods", &T::goods, true}, {"factor", &T::factor}};
    return r;
}

// The record has no id, and Load passes no key function, so these rows can be used just as a list.
const datalayer::XdsRecordReader<BusinessGoodsRecord>& BusinessGoodsReader() {
    using T = BusinessGoodsRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"market", &T::market, true}, {"kind", &T::kind, true}, {"itemTemplateId", &T::itemTemplateId, true}};
    return r;
}

// Shared by MakeRecipe and ItemRecipe. The tables are filled separately and each has its own
// getter, so the same id may stand for different recipes.
const datalayer::XdsRecordReader<RecipeRecord>& RecipeReader() {
    using T = RecipeRecord;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},
                                      {"productItemId", &T::productItemId},
                                      {"cost", &T::cost},
                                      {"currencyKind", &T::currencyKind},
                                      {"materialIds", &T::materialIds},
                                      {"materialCounts", &T::materialCounts},
                                      {"productIds", &T::productIds},
                                      {"productCounts", &T::productCounts},
                                      {"productChances", &T::productChances},
                                      {"categoryId", &T::categoryId},
                                      {"level", &T::level},
                                      {"name", &T::name}};
    return r;
}

const datalayer::XdsRecordReader<MakeCategoryRecord>& MakeCategoryReader() {
    using T = MakeCategoryRecord;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"name", &T::name}, {"tip", &T::tip}};
    return r;
}

// The trump is keyed by its own id; itemTemplateId is a plain column, so GetTrumpTemplate must be
// asked with the trump's id and not with that of its item.
const datalayer::XdsRecordReader<TrumpTemplate>& TrumpReader() {
    using T = TrumpTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"itemTemplateId", &T::itemTemplateId},
        {"mixLimitKind", &T::mixLimitKind},
        {"cardRole", &T::cardRole},
        {"typeFlags", &T::typeFlags},
        {"defaultSpell1", &T::defaultSpell1},
        {"defaultSpell2", &T::defaultSpell2},
        {"defaultSpell3", &T::defaultSpell3},
        {"pictureStyle", &T::pictureStyle},
        {"tips", &T::tips},
        {"spellSlotFlags", &T::spellSlotFlags},
        {"requiredSpirit", &T::requiredSpirit},
    };
    return r;
}

// Keyed by grade; for a grade without a row GetTrumpSpiritConsume answers 0.
const datalayer::XdsRecordReader<TrumpSpiritRecord>& TrumpSpiritReader() {
    using T = TrumpSpiritRecord;
    static const datalayer::XdsRecordReader<T> r{{"grade", &T::grade, true}, {"spirit", &T::spirit}};
    return r;
}

// Three numbers name a payload file, too many for KeyPair, hence the packing in SlotPayloadKey.
const datalayer::XdsRecordReader<SlotPayloadRecord>& SlotPayloadReader() {
    using T = SlotPayloadRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"category", &T::category, true}, {"grade", &T::grade, true}, {"star", &T::star, true}, {"file", &T::file, true}};
    return r;
}

// Packs three numbers into 64 bits: category in the top 16, grade in the middle 24, star in the
// low 24. Category 2, grade 3 and star 5 give 0x0002000003000005. Load and GetSlotPayloadTemplate
// both use it, so the layout can be changed here alone.
std::uint64_t SlotPayloadKey(std::int32_t category, std::int32_t grade, std::int32_t star) {
    // The values are made unsigned and cut to their width before they are combined; a star of -1
    // becomes 0xFFFFFF and doesn't spill into the grade. Numbers beyond the width lose their upper
    // bits, so a grade of 16777216 would give the same key as grade 0.
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(category)) << 48) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(grade) & 0xFFFFFFu) << 24) |
           (static_cast<std::uint32_t>(star) & 0xFFFFFFu);
}

const datalayer::XdsRecordReader<AwardRecord>& AwardReader() {
    using T = AwardRecord;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},          {"itemTemplateId", &T::itemTemplateId},
                                      {"count", &T::count},          {"openedSockets", &T::openedSockets},
                                      {"bonusId", &T::bonusId},      {"jewels", &T::jewels},
                                      {"magicBonusId", &T::magicBonusId}};
    return r;
}

bool CheckAward(const AwardRecord& t, std::string& reason) {
    return CheckList("jewels", t.jewels, AwardRecord::kJewelCount, reason);
}

// The four conditions come as numbered pairs of columns and not as lists, unlike the conditions of
// missions.
const datalayer::XdsRecordReader<GangTechnologyRecord>& GangTechnologyReader() {
    using T = GangTechnologyRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"level", &T::level},
        {"iconStyle", &T::iconStyle},
        {"name", &T::name},
        {"description", &T::description},
        {"requiredGangLevel", &T::requiredGangLevel},
        {"requiredTechnology", &T::requiredTechnology},
        {"prerequisiteTechnology", &T::prerequisiteTechnology},
        {"prerequisiteLevel", &T::prerequisiteLevel},
        {"requiredPoints", &T::requiredPoints},
        {"requiredFunds", &T::requiredFunds},
        {"requiredProsperity", &T::requiredProsperity},
        {"requiredItem", &T::requiredItem},
        {"requiredCount", &T::requiredCount},
        {"studyCost", &T::studyCost},
        {"studyValue", &T::studyValue},
        {"requiredBuilding", &T::requiredBuilding},
        {"buildingLevel", &T::buildingLevel},
        {"gridRow", &T::gridRow},
        {"gridColumn", &T::gridColumn},
        {"prerequisiteArrow", &T::prerequisiteArrow},
        {"tierPoints", &T::tierPoints},
        {"tier", &T::tier},
        {"conditionKind1", &T::conditionKind1},
        {"conditionBuilding1", &T::conditionBuilding1},
        {"conditionKind2", &T::conditionKind2},
        {"conditionBuilding2", &T::conditionBuilding2},
        {"conditionKind3", &T::conditionKind3},
        {"conditionBuilding3", &T::conditionBuilding3},
        {"conditionKind4", &T::conditionKind4},
        {"conditionBuilding4", &T::conditionBuilding4},
    };
    return r;
}

const datalayer::XdsRecordReader<GangBuildingTemplate>& GangBuildingReader() {
    using T = GangBuildingTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"name", &T::name}, {"tier", &T::tier}};
    return r;
}

// A row covers a span from lowStar to highStar, which no single key could name, so Load passes no
// key function.
const datalayer::XdsRecordReader<LinkEquipBonus>& LinkEquipReader() {
    using T = LinkEquipBonus;
    static const datalayer::XdsRecordReader<T> r{
        {"lowStar", &T::lowStar, true}, {"highStar", &T::highStar, true}, {"factor", &T::factor}};
    return r;
}

// Container and index make the key in that order, in Load as in GetOpenSlotCost.
const datalayer::XdsRecordReader<SlotOpenCost2>& SlotOpenCostReader() {
    using T = SlotOpenCost2;
    static const datalayer::XdsRecordReader<T> r{
        {"container", &T::container, true}, {"index", &T::index, true}, {"cost", &T::cost}, {"currency", &T::currency}};
    return r;
}

// Four columns make up the key and style is the answer; PortraitKey packs them.
const datalayer::XdsRecordReader<PortraitRecord>& PortraitReader() {
    using T = PortraitRecord;
    static const datalayer::XdsRecordReader<T> r{{"sex", &T::sex, true},       {"profession", &T::profession, true},
                                      {"part", &T::part, true},     {"number", &T::number, true},
                                      {"style", &T::style}};
    return r;
}

// Sex and part take a byte each, the profession 16 bits: the number keeps the whole low half.
std::uint64_t PortraitKey(std::int32_t sex, std::int32_t profession, std::int32_t part, std::int32_t number) {
    // Sex 1, part 2 and profession 3 give the upper half 0x01020003. The masks keep a value within
    // its own bits, so a negative or too large one can't reach into its neighbours.
    const std::uint32_t high = (static_cast<std::uint32_t>(sex) & 0xFF) << 24 |
                               (static_cast<std::uint32_t>(part) & 0xFF) << 16 |
                               (static_cast<std::uint32_t>(profession) & 0xFFFF);
    return KeyPair(static_cast<std::int32_t>(high), number);
}

} // namespace

// Loads the tables under one folder with one extension and gives no result to test. The order
// counts in a few places: lists built from a table follow its load, and the map check stands at
// the end. It can be called again, since the lists, rule maps and tip position it fills by hand
// are reset on the way.
void CDataTemplate::Load(datalayer::DataHost& host, const std::string& ext) {
    const std::string dir = kDataFolder;
    // The arguments after the folder are the table's file name, its extension, the reader, the key
    // function and, for some tables, a check. A null key function is passed for tables that are
    // read as a list or scanned.
    spells_.Load(host, dir, "Spell", ext, SpellReader(), &KeyById<SpellTemplate>);
    spellEffects_.Load(host, dir, "SpellEffect", ext, SpellEffectReader(), &KeyById<SpellEffectTemplate>);
    maps_.Load(host, dir, "Map", ext, MapReader(), &KeyById<MapTemplate>);
    // The same index may occur in several sets, so the key is the pair; GetCursorFile must give
    // set and index in this order.
    cursors_.Load(
        host, dir, "Cursor", ext, CursorReader(), [](const CursorRecord& c) { return KeyPair(c.set, c.index); },
        &CheckCursor);
    npcs_.Load(host, dir, "Npc", ext, NpcReader(), &KeyById<NpcTemplate>);
    errors_.Load(host, dir, "Error", ext, ErrorReader(), [](const ErrorRecord& e) { return Key32(e.iID); });
    formulas_.Load(host, dir, "Formula", ext, FormulaReader(), &KeyById<FormulaTemplate>);
    webQueries_.Load(host, dir, "WebQuery", ext, WebQueryReader(), nullptr);
    items_.Load(host, dir, "Item", ext, ItemReader(), &KeyById<ItemTemplate>, &CheckItem);
    missions_.Load(host, dir, "Mission", ext, MissionReader(), &KeyById<MissionTemplate>, &CheckMission);
    missionKinds_.Load(host, dir, "MissionKind", ext, MissionKindReader(), &KeyById<MissionKindTemplate>,
                       &CheckMissionKind);
    missionTracks_.Load(host, dir, "MissionTrack", ext, MissionTrackReader(), &KeyById<MissionTrackTemplate>);
    // The level takes the place of an id here, and GetNobleLevelTemplate asks by level.
    nobleLevels_.Load(
        host, dir, "NobleLevel", ext, NobleLevelReader(), [](const NobleLevelTemplate& t) { return Key32(t.level); },
        &CheckNobleLevel);
    socialities_.Load(host, dir, "Sociality", ext, SocialityReader(),
                      [](const SocialityTemplate& t) { return Key32(t.level); });
    suites_.Load(host, dir, "EquipSuite", ext, SuiteReader(), &KeyById<SuiteTemplate>, &CheckSuite);
    upgrades_.Load(host, dir, "ItemUpgrade", ext, UpgradeReader(), &KeyById<AlterationRule>, &CheckUpgrade);
    guides_.Load(host, dir, "Guide", ext, GuideReader(), &KeyById<GuideTemplate>, &CheckGuide);
    guideLabels_.Load(host, dir, "GuideLabel", ext, GuideLabelReader(), &KeyById<GuideLabelTemplate>, &CheckGuideLabel);
    activities_.Load(
        host, dir, "Activity", ext, ActivityReader(), [](const ActivityTemplate& t) { return KeyPair(t.id, t.kind); },
        &CheckActivity);
    models_.Load(host, dir, "Model", ext, ModelReader(), &KeyById<ModelTemplate>, &CheckModel);
    itemKinds_.Load(host, dir, "ItemKind", ext, ItemKindReader(), &KeyById<ItemKindTemplate>);
    locations_.Load(host, dir, "Location", ext, LocationReader(), &KeyById<LocationTemplate>, &CheckLocation);
    reputations_.Load(host, dir, "Reputation", ext, ReputationReader(), &KeyById<ReputationTemplate>, &CheckReputation);
    // Item tooltip tables.
    itemClasses_.Load(host, dir, "ItemClass", ext, ItemKindReader(), &KeyById<ItemKindTemplate>);
    // The reader is the one of ItemKind, but the rows go to a table of their own, reached through
    // GetItemNameSuffix.
    nameSuffixes_.Load(host, dir, "ItemNameSuffix", ext, ItemKindReader(), &KeyById<ItemKindTemplate>);
    titles_.Load(host, dir, "Title", ext, TitleReader(), &KeyById<TitleTemplate>);
    creatures_.Load(host, dir, "Creature", ext, CreatureReader(), &KeyById<CreatureTemplate>);
    fellows_.Load(host, dir, "Fellow", ext, FellowReader(), &KeyById<PartnerTemplate>);
    fellowMoods_.Load(host, dir, "FellowMood", ext, NameDescReader(), &KeyById<NameDescRecord>);
    fellowStatuses_.Load(host, dir, "FellowStatus", ext, NameDescReader(), &KeyById<NameDescRecord>);
    levelRows_.Load(host, dir, "LevelAttribute", ext, LevelRowReader(),
                    [](const LevelRow& r) { return KeyPair(r.table, r.level); });
    businessPrices_.Load(host, dir, "BusinessPrice", ext, BusinessPriceReader(),
                         [](const BusinessPrice& r) { return KeyPair(r.market, r.goods); });
    businessGoods_.Load(host, dir, "BusinessGoods", ext, BusinessGoodsReader(), nullptr);
    makeRecipes_.Load(host, dir, "MakeRecipe", ext, RecipeReader(), &KeyById<RecipeRecord>);
    makeCategories_.Load(host, dir, "MakeCategory", ext, MakeCategoryReader(), nullptr);
    itemRecipes_.Load(host, dir, "ItemRecipe", ext, RecipeReader(), &KeyById<RecipeRecord>);
    trumps_.Load(host, dir, "Trump", ext, TrumpReader(), &KeyById<TrumpTemplate>);
    trumpSpirits_.Load(host, dir, "TrumpSpirit", ext, TrumpSpiritReader(),
                       [](const TrumpSpiritRecord& r) { return Key32(r.grade); });
    // The getter calls the same packing function, so rows whose numbers fit the key's widths are
    // found again exactly.
    slotPayloads_.Load(host, dir, "SlotPayload", ext, SlotPayloadReader(),
                       [](const SlotPayloadRecord& r) { return SlotPayloadKey(r.category, r.grade, r.star); });
    awards_.Load(host, dir, "Award", ext, AwardReader(), &KeyById<AwardRecord>, &CheckAward);
    openSlotCosts_.Load(host, dir, "SlotOpenCost", ext, SlotOpenCostReader(),
                        [](const SlotOpenCost2& r) { return KeyPair(r.container, r.index); });
    // Faces and hair styles lie in the same table; the part in the key keeps a face and a hair
    // style with equal numbers apart.
    portraits_.Load(host, dir, "Portrait", ext, PortraitReader(),
                    [](const PortraitRecord& r) { return PortraitKey(r.sex, r.profession, r.part, r.number); });
    dialogConfigs_.Load(host, dir, "DialogConfig", ext, DialogConfigReader(), nullptr);
    // Names are gathered after the table is loaded, once per name: GetDialogConfig returns the
    // first row with a name, so a later row with the same name isn't that row and is passed over.
    // Rows A, B, A give the names A and B.
    dialogConfigNames_.clear();
    for (const DialogConfigTemplate& t : dialogConfigs_.Rows())
        if (GetDialogConfig(t.name) == &t) dialogConfigNames_.push_back(t.name);
    sounds_.Load(host, dir, "Sound", ext, SoundReader(), &KeyById<SoundTemplate>, &CheckSound);
    musics_.Load(host, dir, "Music", ext, MusicReader(), &KeyById<MusicTemplate>, &CheckMusic);
    faces_.Load(host, dir, "RichElementImage", ext, FaceReader(), &KeyById<FaceRecord>);
    worldObjects_.Load(host, dir, "WorldObject", ext, WorldObjectReader(), &KeyById<WorldObjectTemplate>);
    loadingTips_.Load(host, dir, "LoadingTip", ext, LoadingTipReader(), nullptr);
    provinces_.Load(host, dir, "Province", ext, ProvinceReader(), &KeyById<Province>);
    cities_.Load(host, dir, "City", ext, CityReader(), &KeyById<City>);
    // The tips start from the first row again after a reload.
    nextTip_ = 0;

    // Rule entries and action conditions keep their data order within each rule or key.
    rules_.clear();
    // The rows below are appended, so without emptying both maps a second Load would double the
    // entries.
    actionConditions_.clear();
    // A working table for the two loads below. The entries are copied out of it, so nothing points
    // into it once Load returns.
    datalayer::TemplateTable<RuleEntryRow> rows;
    rows.Load(host, dir, "Rule", ext, RuleEntryReader(true), nullptr);
    // Rows with the same rule id need not stand together: ids 7, 9, 7 give two entries under 7, in
    // row order, and one under 9. The copy has to be made before the same table is loaded with the
    // next data.
    for (const RuleEntryRow& row : rows.Rows()) rules_[row.ruleId].push_back(row.Entry());
    rows.Load(host, dir, "ActionCondition", ext, RuleEntryReader(false), nullptr);
    // Here the action key takes the role of the rule id.
    for (const RuleEntryRow& row : rows.Rows()) actionConditions_[row.actionKey].push_back(row.Entry());
    routeLinks_.Load(host, dir, "RouteLink", ext, RouteLinkReader(), nullptr, &CheckRouteLink);
    // The list holds addresses of rows, so it is filled only when the table is complete and must
    // be rebuilt when the table is loaded again; rows that move or go would leave it pointing
    // nowhere.
    routeLinkList_.clear();
    for (const RouteLink& link : routeLinks_.Rows()) routeLinkList_.push_back(&link);
    findNpcs_.Load(host, dir, "FindNpc", ext, FindNpcReader(), nullptr);
    // Built in the same way and under the same condition as the route list, in row order.
    findNpcList_.clear();
    for (const FindNpcRecord& entry : findNpcs_.Rows()) findNpcList_.push_back(&entry);

    itemBonuses_.Load(host, dir, "ItemBonus", ext, ItemBonusReader(), &KeyById<ItemBonusRecord>, &CheckItemBonus);
    // These groups fill further tables from the same folder and extension. A new group belongs
    // here and, with its own Clear function, at the top of Clear.
    LoadHintTables(host, dir, ext);
    LoadPartnerTables(host, dir, ext);
    LoadBattleTables(host, dir, ext);
    LoadMallTables(host, dir, ext);
    LoadGangTables(host, dir, ext);
    LoadPropertyTables(host, dir, ext);
    LoadAlterationTables(host, dir, ext);
    LoadChatTables(host, dir, ext);
    LoadGuideBookTables(host, dir, ext);
    LoadMapTables(host, dir, ext);
    LoadRewardTables(host, dir, ext);
    LoadActivityTables(host, dir, ext);
    LoadTreasureTables(host, dir, ext);
    LoadGrowthTables(host, dir, ext);
    gangTechnologies_.Load(host, dir, "GangTechnology", ext, GangTechnologyReader(), &KeyById<GangTechnologyRecord>);
    gangBuildings_.Load(host, dir, "GangBuilding", ext, GangBuildingReader(), &KeyById<GangBuildingTemplate>);
    linkEquips_.Load(host, dir, "LinkEquip", ext, LinkEquipReader(), nullptr);
    LoadStallTables(host, dir, ext);

    // A missing world or blank map is written to the log and nothing more; loading is over by
    // then, and callers still have to expect null from GetMapTemplate for these ids.
    for (int id : {kWorldMapId, kBlankMapId})
        if (!GetMapTemplate(id))
            datalayer::DataLog::Write(std::string(kDataFolder) + "\\Map" + ext + ": map template " +
                                      std::to_string(id) + " is missing");
}

// An unknown rule gives a shared empty list and not null, so callers can loop over the result at
// once. A rule without rows can't be told from one that doesn't exist.
const std::vector<RuleEntry>& CDataTemplate::GetRuleEntries(std::int32_t ruleId) const {
    static const std::vector<RuleEntry> kNone;
    const auto it = rules_.find(ruleId);
    return it == rules_.end() ? kNone : it->second;
}

// Works like GetRuleEntries on the other map; a key without conditions gives an empty list.
const std::vector<RuleEntry>& CDataTemplate::GetActionConditions(std::int32_t actionKey) const {
    static const std::vector<RuleEntry> kNone;
    const auto it = actionConditions_.find(actionKey);
    return it == actionConditions_.end() ? kNone : it->second;
}

// Replaces the rule's whole list and adds the rule when it was unknown. The change lasts until the
// next Load or Clear, which empty the map.
void CDataTemplate::SetRuleEntries(std::int32_t ruleId, std::vector<RuleEntry> entries) {
    rules_[ruleId] = std::move(entries);
}

// The counterpart for action keys: existing conditions are replaced, not added to.
void CDataTemplate::SetActionConditions(std::int32_t actionKey, std::vector<RuleEntry> entries) {
    actionConditions_[actionKey] = std::move(entries);
}

// Table groups come first, through their own Clear functions, then tables that Load fills
// directly. A table added to Load needs its line here as well.
void CDataTemplate::Clear() {
    ClearHintTables();
    ClearPartnerTables();
    ClearBattleTables();
    ClearMallTables();
    ClearGangTables();
    ClearPropertyTables();
    ClearAlterationTables();
    ClearChatTables();
    ClearGuideBookTables();
    ClearMapTables();
    ClearRewardTables();
    ClearActivityTables();
    ClearTreasureTables();
    // These two tables are emptied directly and not through a group function.
    growAssist_.Clear();
    growAssistLinks_.Clear();
    rules_.clear();
    actionConditions_.clear();
    spells_.Clear();
    spellEffects_.Clear();
    maps_.Clear();
    cursors_.Clear();
    npcs_.Clear();
    errors_.Clear();
    formulas_.Clear();
    webQueries_.Clear();
    items_.Clear();
    missions_.Clear();
    missionKinds_.Clear();
    nobleLevels_.Clear();
    socialities_.Clear();
    suites_.Clear();
    upgrades_.Clear();
    guides_.Clear();
    missionTracks_.Clear();
    guideLabels_.Clear();
    activities_.Clear();
    models_.Clear();
    itemKinds_.Clear();
    locations_.Clear();
    reputations_.Clear();
    // Item tooltip tables.
    itemClasses_.Clear();
    nameSuffixes_.Clear();
    titles_.Clear();
    creatures_.Clear();
    fellows_.Clear();
    fellowMoods_.Clear();
    fellowStatuses_.Clear();
    levelRows_.Clear();
    businessPrices_.Clear();
    businessGoods_.Clear();
    makeCategories_.Clear();
    makeRecipes_.Clear();
    itemRecipes_.Clear();
    trumps_.Clear();
    trumpSpirits_.Clear();
    slotPayloads_.Clear();
    awards_.Clear();
    openSlotCosts_.Clear();
    dialogConfigs_.Clear();
    dialogConfigNames_.clear();
    sounds_.Clear();
    musics_.Clear();
    faces_.Clear();
    worldObjects_.Clear();
    loadingTips_.Clear();
    provinces_.Clear();
    cities_.Clear();
    nextTip_ = 0;

    itemBonuses_.Clear();
    gangTechnologies_.Clear();
    gangBuildings_.Clear();
    linkEquips_.Clear();
    // The pointer lists are emptied before the tables their pointers lead into, so they never hold
    // addresses of dropped rows; the FindNpc pair below keeps the same order.
    routeLinkList_.clear();
    routeLinks_.Clear();
    findNpcList_.clear();
    findNpcs_.Clear();
}

// As in the other look-ups through Find, the key is built as in Load, and an unknown id gives
// null.
const WorldObjectTemplate* CDataTemplate::GetWorldObjectTemplate(std::int32_t id) const {
    return worldObjects_.Find(Key32(id));
}

// Hands out the tips in turn: with three rows, calls give rows 0, 1, 2 and then 0 again. The
// position moves on although the method is const, so a call is not without effect. With no tips
// the result is an empty text, never null.
const char* CDataTemplate::GetLoadingTips() const {
    const auto& tips = loadingTips_.Rows();
    if (tips.empty()) return "";
    // The remainder keeps the index inside the table even if the table has become shorter since
    // the last call; the empty case has left above, so there is no division by zero.
    const LoadingTipTemplate& tip = tips[nextTip_ % tips.size()];
    nextTip_ = (nextTip_ + 1) % tips.size();
    return tip.text.c_str();
}

const SpellTemplate* CDataTemplate::GetSpellTemplate(std::int32_t id) const {
    return spells_.Find(Key32(id));
}

// The caller's list is emptied first and then filled in row order; its pointers lead into the
// spell table. The profession must match exactly, and with no match the list stays empty.
void CDataTemplate::GetProfessionSpellList(std::vector<const SpellTemplate*>& out, std::int32_t profession) const {
    out.clear();
    for (const SpellTemplate& s : spells_.Rows())
        if (s.profession == profession) out.push_back(&s);
}

const SpellEffectTemplate* CDataTemplate::GetSpellEffectTemplate(std::int32_t id) const {
    return spellEffects_.Find(Key32(id));
}

// Load itself uses this at its end to look for the world map and the blank map.
const MapTemplate* CDataTemplate::GetMapTemplate(std::int32_t id) const {
    return maps_.Find(Key32(id));
}

// Gives the rows themselves in data order and not a copy, so the reference shows whatever the
// table holds at the time.
const std::vector<MapTemplate>& CDataTemplate::GetMapTemplateList() const {
    return maps_.Rows();
}

// The pair must be in the order used by Load: set first, then index, counted from 1.
const CursorRecord* CDataTemplate::GetCursorFile(std::int32_t set, std::int32_t index) const {
    return cursors_.Find(KeyPair(set, index));
}

const NpcTemplate* CDataTemplate::GetNpcTemplate(std::int32_t id) const {
    return npcs_.Find(Key32(id));
}

const ErrorRecord* CDataTemplate::GetErrorRecord(std::int32_t id) const {
    return errors_.Find(Key32(id));
}

const FormulaTemplate* CDataTemplate::GetFormulaTemplate(std::int32_t id) const {
    return formulas_.Find(Key32(id));
}

// There is no look-up by name; callers go through the rows.
const std::vector<ResourcePack>& CDataTemplate::GetWebQueryNames() const {
    return webQueries_.Rows();
}

const ItemTemplate* CDataTemplate::GetItemTemplate(std::int32_t id) const {
    return items_.Find(Key32(id));
}

const MissionTemplate* CDataTemplate::GetMissionTemplate(std::int32_t id) const {
    return missions_.Find(Key32(id));
}

const MissionKindTemplate* CDataTemplate::GetMissionKindTemplate(std::int32_t id) const {
    return missionKinds_.Find(Key32(id));
}

const MissionTrackTemplate* CDataTemplate::GetMissionTrackTemplate(std::int32_t id) const {
    return missionTracks_.Find(Key32(id));
}

// The argument is a level and not an id, because the table is keyed by level.
const NobleLevelTemplate* CDataTemplate::GetNobleLevelTemplate(std::int32_t level) const {
    return nobleLevels_.Find(Key32(level));
}

const SocialityTemplate* CDataTemplate::GetSocialityTemplate(std::int32_t clanLevel) const {
    return socialities_.Find(Key32(clanLevel));
}

const ItemBonusRecord* CDataTemplate::GetItemBonusTemplate(std::int32_t id) const {
    return itemBonuses_.Find(Key32(id));
}

const GangTechnologyRecord* CDataTemplate::GetGangTechnologyName(std::int32_t technologyId) const {
    return gangTechnologies_.Find(Key32(technologyId));
}

const GangBuildingTemplate* CDataTemplate::GetGangBuildingTemplate(std::int32_t buildingId) const {
    return gangBuildings_.Find(Key32(buildingId));
}

const SuiteTemplate* CDataTemplate::GetEquipSuiteTemplate(std::int32_t id) const {
    return suites_.Find(Key32(id));
}

// Rules can name a following rule in nextRuleId; this returns just the one asked for and doesn't
// follow it.
const AlterationRule* CDataTemplate::GetItemUpgradeTemplate(std::int32_t id) const {
    return upgrades_.Find(Key32(id));
}

const GuideTemplate* CDataTemplate::GetGuideTemplate(std::int32_t id) const {
    return guides_.Find(Key32(id));
}

const GuideLabelTemplate* CDataTemplate::GetGuideLabelTemplate(std::int32_t id) const {
    return guideLabels_.Find(Key32(id));
}

const SoundTemplate* CDataTemplate::GetSoundTemplate(std::int32_t id) const {
    return sounds_.Find(Key32(id));
}

const MusicTemplate* CDataTemplate::GetMusicTemplate(std::int32_t id) const {
    return musics_.Find(Key32(id));
}

// Both values are needed; an id with the wrong kind gives null.
const ActivityTemplate* CDataTemplate::GetActivityTemplate(std::int32_t id, std::int32_t kind) const {
    return activities_.Find(KeyPair(id, kind));
}

const ModelTemplate* CDataTemplate::GetModelTemplate(std::int32_t id) const {
    return models_.Find(Key32(id));
}

// Null means an unknown id, while a row without a name gives an empty text. The name comes from
// the table ItemKind, not from ItemClass, which GetItemKindTemplate reads.
const char* CDataTemplate::GetItemKindName(std::int32_t id) const {
    const ItemKindTemplate* t = itemKinds_.Find(Key32(id));
    return t ? t->name.c_str() : nullptr;
}

const LocationTemplate* CDataTemplate::GetLocationTemplate(std::int32_t id) const {
    return locations_.Find(Key32(id));
}

const ReputationTemplate* CDataTemplate::GetReputationTemplate(std::int32_t id) const {
    return reputations_.Find(Key32(id));
}

// Compares names exactly, including case, and returns the first match. Load relies on the first
// match to leave repeated names out of its name list.
const DialogConfigTemplate* CDataTemplate::GetDialogConfig(const std::string& name) const {
    for (const DialogConfigTemplate& t : dialogConfigs_.Rows())
        if (t.name == name) return &t;
    return nullptr;
}

const FaceRecord* CDataTemplate::GetRichElementImage(std::int32_t id) const {
    return faces_.Find(Key32(id));
}

// Item tooltip look-ups.
const ItemKindTemplate* CDataTemplate::GetItemKindTemplate(std::int32_t kind) const {
    // Reads ItemClass, so an id known here may be unknown to GetItemKindName.
    return itemClasses_.Find(Key32(kind));
}

const ItemKindTemplate* CDataTemplate::GetItemNameSuffix(std::int32_t id) const {
    return nameSuffixes_.Find(Key32(id));
}

const TitleTemplate* CDataTemplate::GetTitleTemplate(std::int32_t titleId) const {
    return titles_.Find(Key32(titleId));
}

const CreatureTemplate* CDataTemplate::GetCreatureTemplate(std::int32_t templateId) const {
    return creatures_.Find(Key32(templateId));
}

const std::vector<TitleTemplate>& CDataTemplate::GetTitleTemplateList() const {
    return titles_.Rows();
}

// Both values must match. Titles aren't keyed by them, so the table is scanned and the first
// fitting row wins when several share the pair.
const TitleTemplate* CDataTemplate::GetTitleByRequirement(std::int32_t a, std::int32_t b) const {
    for (const TitleTemplate& t : titles_.Rows())
        if (t.requirementA == a && t.requirementB == b) return &t;
    return nullptr;
}

// Follows the next-level ids from the given spell to the row with the wanted level. If spell 10
// has level 1 and names 11, and 11 has level 2, then asking for spell 10 at level 2 gives row 11.
// The walk goes forward only, so starting from 11 for level 1 gives null unless the chain leads
// back.
const SpellTemplate* CDataTemplate::GetSpellLevelTemplate(std::int32_t spellId, std::int32_t level) const {
    // The chain is walked at most once around the table, so a loop in the next-level ids ends.
    const SpellTemplate* s = GetSpellTemplate(spellId);
    for (std::size_t steps = 0; s && steps <= spells_.Rows().size(); ++steps) {
        if (s->level == level) return s;
        // A next id of 0 or the spell's own id marks the end of the chain.
        if (s->nextLevelId == 0 || s->nextLevelId == s->id) break;
        // An id without a row gives null here, which ends the loop.
        s = GetSpellTemplate(s->nextLevelId);
    }
    return nullptr;
}

const PartnerTemplate* CDataTemplate::GetFellowTemplate(std::int32_t id) const {
    return fellows_.Find(Key32(id));
}

const NameDescRecord* CDataTemplate::GetFellowMoodName(std::int32_t mood) const {
    return fellowMoods_.Find(Key32(mood));
}

const NameDescRecord* CDataTemplate::GetFellowStatusName(std::int32_t status) const {
    return fellowStatuses_.Find(Key32(status));
}

// Table first, then level, as in the key built by Load; the exact level is needed, while
// GetLevelRowByValue finds one from an experience.
const LevelRow* CDataTemplate::GetLevelAttributeRow(std::int32_t table, std::int32_t level) const {
    return levelRows_.Find(KeyPair(table, level));
}

// With level ends of 100, 300 and 600 for levels 1 to 3, an experience of 50 gives level 1, 100
// gives 2 because level 1 is finished at 100, and 600 gives 3, the highest. A table without rows
// gives 0.
std::int32_t CDataTemplate::GetLevelRowByValue(std::int32_t table, std::int64_t experience) const {
    // Rows hold the cumulative experience at which their level ends: the level reached is the lowest
    // one that the experience has not finished, or the table's highest level when it finished them all.
    std::int32_t reached = 0;
    std::int32_t highest = 0;
    bool found = false;
    // Rows of several tables are mixed and need no order, so the whole list is read and the lowest
    // fitting level is kept.
    for (const LevelRow& row : levelRows_.Rows()) {
        if (row.table != table) continue;
        highest = std::max(highest, row.level);
        // The column is text. strtoll reads a leading number and gives 0 when there is none, so
        // such a row counts as finished for an experience of 0 or more.
        const long long ends = std::strtoll(row.experience.c_str(), nullptr, 10);
        // The test on found matters for the first hit, since reached still holds 0 then and no
        // level above 0 would be lower.
        if (experience < ends && (!found || row.level < reached)) {
            reached = row.level;
            found = true;
        }
    }
    return found ? reached : highest;
}

const BusinessPrice* CDataTemplate::GetBusinessPrice(std::int32_t market, std::int32_t goods) const {
    return businessPrices_.Find(KeyPair(market, goods));
}

// Recipes of MakeRecipe; GetRecipeTemplate below searches ItemRecipe, so an id must be taken to
// the getter of its own table.
const RecipeRecord* CDataTemplate::GetMakeRecipeTemplate(std::int32_t id) const {
    return makeRecipes_.Find(Key32(id));
}

const RecipeRecord* CDataTemplate::GetRecipeTemplate(std::int32_t id) const {
    return itemRecipes_.Find(Key32(id));
}

const TrumpTemplate* CDataTemplate::GetTrumpTemplate(std::int32_t id) const {
    return trumps_.Find(Key32(id));
}

// Null stands both for a missing row and for a row with an empty file name, so a non-null result
// has at least one character. Grade and star are cut to 24 bits and category to 16 in the key.
const char* CDataTemplate::GetSlotPayloadTemplate(std::int32_t category, std::int32_t grade, std::int32_t star) const {
    const SlotPayloadRecord* r = slotPayloads_.Find(SlotPayloadKey(category, grade, star));
    return r && !r->file.empty() ? r->file.c_str() : nullptr;
}

const AwardRecord* CDataTemplate::GetAwardItemTemplate(std::int32_t awardId) const {
    return awards_.Find(Key32(awardId));
}

const SlotOpenCost2* CDataTemplate::GetOpenSlotCost(std::int32_t container, std::int32_t index) const {
    return openSlotCosts_.Find(KeyPair(container, index));
}

// Searches the face part of the portrait table. No row gives -1, otherwise the result is the row's
// style.
std::int32_t CDataTemplate::GetPortraitImageId(std::int32_t sex, std::int32_t profession, std::int32_t face) const {
    const PortraitRecord* r = portraits_.Find(PortraitKey(sex, profession, PortraitRecord::kFace, face));
    return r ? r->style : -1;
}

// The same search in the hair part: face 3 and hair 3 are different rows, since the part is in the
// key. Here too -1 means no row.
std::int32_t CDataTemplate::GetPortraitFrameImageId(std::int32_t sex, std::int32_t profession,
                                                    std::int32_t hair) const {
    const PortraitRecord* r = portraits_.Find(PortraitKey(sex, profession, PortraitRecord::kHair, hair));
    return r ? r->style : -1;
}

// An unknown grade gives 0, which looks the same to the caller as a row with a spirit of 0.
std::int32_t CDataTemplate::GetTrumpSpiritConsume(std::int32_t grade) const {
    const TrumpSpiritRecord* r = trumpSpirits_.Find(Key32(grade));
    return r ? r->spirit : 0;
}
