// The data layer's ".xds" data files: one file of the sample data (chosen by the first byte) replaced by the
// rest of the input, loaded with the others, and every kind of template looked up by the ids the text holds.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "datalayer/GameData.h"
#include "datalayer/CChatSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSpellSpec.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "platform/Log.h"

namespace {

// Shared with the data layer and kept for the whole run. Each input swaps one of its files and
// must put it back before the next input begins.
std::shared_ptr<fuzz::SampleDataHost> g_host;

// The five edge values come first and count towards the limit of 48 ids. A run of digits is cut at
// nine, so atoi gets at most 999999999, which fits an int. The character behind a run is skipped:
// "1234567890123" gives 123456789, loses the 0 and then gives 123. A minus sign is not read, so
// the only negative ids are the fixed ones.
std::vector<std::int32_t> NumbersIn(const std::string& text) {
    std::vector<std::int32_t> out = {INT_MIN, -1, 0, 1, INT_MAX};
    for (std::size_t i = 0; i < text.size() && out.size() < 48;) {
        if (text[i] >= '0' && text[i] <= '9') {
            std::size_t end = i;
            while (end < text.size() && end - i < 9 && text[end] >= '0' && text[end] <= '9') ++end;
            out.push_back(std::atoi(text.substr(i, end - i).c_str()));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Needs a loaded data layer, as g_pDataTemplate is used without a check. Found records have a
// field or a string length read, so that a dangling pointer is followed and not just returned.
void LookUpEverything(const std::vector<std::int32_t>& ids) {
    const CDataTemplate* t = g_pDataTemplate;
    std::vector<const SpellTemplate*> spells;
    for (std::int32_t id : ids) {
        (void)t->GetSpellTemplate(id);
        t->GetProfessionSpellList(spells, id);
        (void)t->GetSpellEffectTemplate(id);
        (void)t->GetMapTemplate(id);
        (void)t->GetNpcTemplate(id);
        (void)t->GetErrorRecord(id);
        (void)t->GetFormulaTemplate(id);
        (void)t->GetItemTemplate(id);
        (void)t->GetMissionTemplate(id);
        (void)t->GetMissionKindTemplate(id);
        (void)t->GetNobleLevelTemplate(id);
        (void)t->GetEquipSuiteTemplate(id);
        (void)t->GetItemUpgradeTemplate(id);
        (void)t->GetGuideTemplate(id);
        (void)t->GetGuideLabelTemplate(id);
        // The index runs from one below the first item to one past the last, so ItemId and
        // ItemCount must handle both ends themselves. The product and location loops below do the
        // same.
        if (const VipCardTemplate* card = t->GetVipCardTemplate(id))
            for (int i = -1; i <= VipCardTemplate::kItemCount; ++i) (void)(card->ItemId(i) + card->ItemCount(i));
        if (const char* help = t->GetHelpText(id)) (void)std::string(help);
        (void)t->GetModelTemplate(id);
        (void)t->GetSpellStudyTemplate(id);
        (void)t->GetFellowInnateTemplate(id);
        if (const RefineProduct* product = t->GetFellowProductTemplate(id))
            for (int i = -1; i <= RefineProduct::kItemCount; ++i) (void)product->ItemId(i);
        for (std::int32_t level : {-1, 0, 1, 2})
            if (const TalentLevelTemplate* l = t->GetFellowLevelTemplate(id, level)) (void)l->costList.size();
        if (const LocationTemplate* location = t->GetLocationTemplate(id))
            for (int i = -1; i <= LocationTemplate::kStandPointCount; ++i)
                (void)(location->Map(i) + location->StandX(i) + location->StandZ(i));
        for (const RuleEntry& e : t->GetRuleEntries(id)) (void)e.text.size();
        for (const RuleEntry& e : t->GetActionConditions(id)) (void)e.text.size();
        if (const WorldObjectTemplate* w = t->GetWorldObjectTemplate(id)) (void)w->name.size();
        if (const GrowAssistEntry* entry = t->GetGrowAssistEntry(id)) (void)(entry->text.size() + entry->AdmitsRace(id));
        // These stand in for the second argument, so each id meets values at and beyond the likely
        // limits. GetCursorFile is asked in both orders, which puts the odd values in either
        // place.
        for (std::int32_t other : {INT_MIN, -1, 0, 1, 32, 33, INT_MAX}) {
            (void)t->GetGrowAssistItem(id, other);
            (void)t->GetActivityTemplate(id, other);
            (void)t->GetCursorFile(other, id);
            (void)t->GetCursorFile(id, other);
        }
    }
    for (const MapTemplate& map : t->GetMapTemplateList()) (void)map;
    for (const GrowAssistEntry& entry : t->GetGrowAssistThemeList()) (void)entry.name.size();
    for (const HelpTopic* topic : t->GetHelpTopicList()) (void)topic->caption.size();
    (void)t->GetWebQueryNames().size();
    for (const ActionSlotRecord& slot : t->GetNobleSlotList()) (void)slot.name.size();
    // The sum is widened to 64 bits first, so large numbers from a data file do not overflow an
    // int in this loop itself.
    for (const RouteLink* link : t->GetRouteNodeList()) (void)(std::int64_t{link->fromNode} + link->toNode + link->cost);
    for (const FindNpcRecord* entry : t->GetFindNpcMenu()) (void)(entry->categoryName.size() + entry->entryName.size());
    for (int i = 0; i < 3; ++i) (void)std::string(t->GetLoadingTips());
    for (int pose : {-1, 0, 1, 1000})
        if (g_pSpellSpec) (void)g_pSpellSpec->GetPoseSpell(pose);
    if (g_pChatSpec) {
        for (std::int32_t kind : {-1, 0, 1, 2, 3}) {
            for (std::int32_t id : ids) (void)g_pChatSpec->GetPromptText(kind, id);
            (void)g_pChatSpec->GetPromptList(kind).size();
            (void)g_pChatSpec->GetBulletinPage(kind);
        }
        // This ends only when GetBulletin returns nothing, so each call has to move on through the
        // bulletins; one that kept returning the same bulletin would hang the input.
        while (g_pChatSpec->GetBulletin()) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {}); // refusals are expected
    g_host = std::make_shared<fuzz::SampleDataHost>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::vector<std::string> names = g_host->Names();
    // The remainder needs at least one name. With 10 files, a first byte of 23 picks the file at
    // index 3.
    const std::string& name = names[in.Byte() % names.size()];
    const std::string text = in.RestAsText();
    // The order matters: the file is replaced before the load reads it, the lookups run while the
    // templates exist, and the templates are freed before the host gets its own file back. Without
    // the restore, a later input would load this one's text too and could not be repeated alone.
    g_host->Replace(name, text);
    InitDataTemplateWithHost(".xds", g_host);
    LookUpEverything(NumbersIn(text));
    FreeDataTemplate();
    g_host->Restore();
    return 0;
}
