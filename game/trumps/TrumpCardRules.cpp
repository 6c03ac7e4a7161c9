/*
 * Decides whether a trump may be dropped on a synthesis card. One overload gathers the facts from
 * the records and templates into a candidate; the other judges that candidate without touching the
 * data layer. The first failing check returns, so the order of the checks decides which prompt the
 * player sees.
 */
#include "game/trumps/TrumpCardRules.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/TrumpRecord.h"
#include "datalayer/TrumpTemplate.h"
#include "game/trumps/TrumpSynthesisRules.h"

namespace trumpsynth {

namespace {

constexpr std::int32_t kTrumpItemKind = 11;
constexpr const char* kNotInnate = "IDS_SYNTH_ISNOT_INNATE_SLT";
constexpr const char* kNotSpell = "IDS_SYNTH_ISNOT_SPELL_SLT";
constexpr const char* kNotAvatar = "IDS_SYNTH_ISNOT_AVATAR_SLT";
constexpr const char* kAvatarNotNormal = "IDS_AVATAR_SYNTH_ISNOT_NORMAL";
constexpr const char* kAvatarNotAvatar = "IDS_AVATAR_SYNTH_ISNOT_AVATAR";

CardVerdict Accept() {
    return {true, nullptr};
}
CardVerdict Refuse(const char* key) {
    return {false, key};
}

// Refuses just the two opposite pairings, such as a main-only trump (1) on a material card (2). A
// card role of 0, or a card with kRoleNone, passes.
CardVerdict CheckRole(int role, std::int32_t cardRole) {
    if (role == kRoleMain && cardRole == kRoleMaterial) return Refuse("IDS_TRUMPSYNTHESIZE_DENY_MAIN");
    if (role == kRoleMaterial && cardRole == kRoleMain) return Refuse("IDS_TRUMPSYNTHESIZE_DENY_VICE");
    return Accept();
}

} // namespace

CardVerdict CheckCardDrop(int kind, int role, const CardCandidate& c) {
    if (!c.hasItemTemplate) return Refuse(nullptr);
    if (c.itemKind != kTrumpItemKind) return Refuse("IDS_TRUMPSYNTHESIZE_INVALID_TRUMP");
    if (!c.hasTrumpTemplate) return Refuse(nullptr);
    if (c.timeLimit > 0) return Refuse("IDS_TRUMPSYNTHESIZE_TIME_LIMIT_ITEM");
    if (c.composeLeft <= 0) return Refuse("IDS_TRUMPSYNTHESIZE_MIXCOUNT");
    const std::int32_t u = c.synthesisUse;
    switch (kind) {
    case kInnate:
        if (u == 2) return Refuse(kNotSpell);
        if (u == 3) return Refuse(kNotAvatar);
        return CheckRole(role, c.cardRole);
    case kSpell:
        if (u == 1) return Refuse(kNotInnate);
        if (u == 3) return Refuse(kNotAvatar);
        // Use 2 is refused on the main card but may serve as material, while use 0 goes on to the
        // role check for both.
        if (u == 2 && role == kRoleMain) return Refuse(kNotSpell);
        return CheckRole(role, c.cardRole);
    case kAvatar:
        if (u == 1) return Refuse(kNotInnate);
        if (u == 2) return Refuse(kNotSpell);
        // Avatar cards go by the synthesis use and do not consult cardRole: the main card takes 0
        // and the material card takes 3. Uses 1 and 2 have already returned above.
        if (role == kRoleMain) return u == 0 ? Accept() : Refuse(u == 3 ? kNotAvatar : kAvatarNotNormal);
        if (role == kRoleMaterial) return u == 3 ? Accept() : Refuse(kAvatarNotAvatar);
        return Accept();
    default:
        return Accept();
    }
}

CardVerdict CheckCardDrop(int kind, int role, const TrumpRecord* trump, const ItemInstanceRecord* item) {
    if (!trump || !item || !g_pDataTemplate) return Refuse(nullptr);
    CardCandidate c;
    const ItemTemplate* itemTemplate = g_pDataTemplate->GetItemTemplate(item->templateId);
    // Without a template the other item fields keep their defaults; the candidate check refuses on
    // this flag before it reads them.
    c.hasItemTemplate = itemTemplate != nullptr;
    if (itemTemplate) {
        c.itemKind = itemTemplate->kind;
        c.timeLimit = itemTemplate->timeLimit;
        c.synthesisUse = itemTemplate->kindValue;
    }
    const TrumpTemplate* trumpTemplate = g_pDataTemplate->GetTrumpTemplate(trump->templateId);
    c.hasTrumpTemplate = trumpTemplate != nullptr;
    if (trumpTemplate) c.cardRole = trumpTemplate->cardRole;
    c.composeLeft = trump->composeLeft;
    return CheckCardDrop(kind, role, c);
}

} // namespace trumpsynth
