/*
 * Writes the description of a gang technology as one markup document: name, requirements, study
 * cost and value, description and a closing verdict. BuildGangTechnologyText compares each
 * requirement with the player's gang, its technologies and the carried items, and passes the
 * result to Lines. Lines collects the paragraphs and remembers whether a requirement failed, which
 * decides the verdict at the end. Requirements therefore have to be added before Usable is read.
 */
#include "game/hints/GangTechnologyText.h"

#include <cstdint>
#include <vector>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GangTechnologyRecord.h"
#include "game/common/utlCurrency.h"
#include "game/hints/Hint.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"

namespace {

constexpr int kFontStyle = 10000;

// The money formatter fills a wide HUD string, while the lines here are built from UTF-8 text.
std::string MoneyText(std::int64_t amount) {
    CHUDString text;
    FormatMoney(text, amount, false, 0);
    return hints::Utf8(text);
}

// Collects the paragraphs and whether every requirement shown so far is met.
class Lines {
public:
    // Adds plain information; it never changes usable_, whatever the colour.
    void Add(const std::string& text, std::uint32_t color, int fontStyle = kFontStyle) {
        builder_.AddText(text, color, fontStyle);
        Take();
    }
    // One requirement: the met form as runs alternating white and yellow, or the not-met form in red.
    void Requirement(bool met, const std::vector<std::string>& metRuns, const std::string& notMet) {
        // Even runs are white and odd ones yellow, so {label, value} gives a white label and a
        // yellow value. The order of metRuns thus sets the colours.
        if (met) {
            for (std::size_t i = 0; i < metRuns.size(); ++i)
                builder_.AddText(metRuns[i], i % 2 == 0 ? Hint::kWhite : Hint::kYellow, kFontStyle);
        } else {
            builder_.AddText(notMet, Hint::kRed, kFontStyle);
            // Nothing sets this back to true, so one failed requirement settles the verdict
            // whatever follows.
            usable_ = false;
        }
        Take();
    }
    // A requirement whose not-met form has several runs too, all red.
    void RequirementRuns(bool met, const std::vector<std::string>& runs) {
        // Not met wins over the alternation: every run turns red, and the same runs serve both
        // forms.
        for (std::size_t i = 0; i < runs.size(); ++i)
            builder_.AddText(runs[i], !met ? Hint::kRed : i % 2 == 0 ? Hint::kWhite : Hint::kYellow, kFontStyle);
        if (!met) usable_ = false;
        Take();
    }
    bool Usable() const { return usable_; }
    const std::string& Text() const { return text_; }

private:
    // Closes the runs added so far into one paragraph, so each public call that adds text yields
    // one paragraph.
    void Take() {
        std::string line;
        builder_.TakeParagraph(line);
        text_ += line;
    }

    RichTextBuilder builder_;
    std::string text_;
    // Starts true, so a technology without requirements counts as ready to study.
    bool usable_ = true;
};

} // namespace

// Appends to out and returns 1; a null record returns 0 and leaves out untouched.
int BuildGangTechnologyText(std::string& out, const GangTechnologyRecord* t) {
    using hints::FormatKeyA;
    using hints::KeyTextA;
    if (!t) return 0;
    // A non-zero answer for this id counts as mastered; without the gang data the technology
    // counts as not mastered.
    const bool mastered = g_pGangSpec && g_pGangSpec->GetGangTechnologyName(t->id) != 0;
    // May be null. The level, funds and prosperity requirements then count as not met, while the
    // building requirement is skipped.
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    Lines lines;

    lines.Add(FormatKeyA("IDS_DLG_GANGTECHNOLOGY_NAME_TIPS", t->name), Hint::kWhite, Hint::kNameFontStyle);

    // A mastered technology skips all requirements, so usable_ keeps its initial true and says
    // nothing in that case.
    if (!mastered) {
        if (t->requiredGangLevel > 0) {
            const bool met = gang && gang->level >= t->requiredGangLevel;
            const std::string text =
                hints::Utf8(hints::FormatKeyW("IDS_DLG_GANGTECHNOLOGY_LIMIT7_TIPS", t->requiredGangLevel));
            // Both forms use the same text, so only the colour tells them apart: white when met,
            // red when not.
            lines.Requirement(met, {text}, text);
        }
        if (t->prerequisiteTechnology > 0 && t->prerequisiteLevel > 0) {
            // With level 3 demanded, an own level of 3 gives four runs in white, yellow, white,
            // yellow; level 2 gives the single red text.
            const bool met = g_pGangSpec && g_pGangSpec->GetGangTechnologyLevel(t->prerequisiteTechnology) >=
                                                t->prerequisiteLevel;
            lines.Requirement(met,
                              {KeyTextA("IDS_DLG_GANGTECHNOLOGY_LIMIT1A_TIPS"),
                               FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT1B_TIPS", t->prerequisiteTechnology),
                               KeyTextA("IDS_DLG_GANGTECHNOLOGY_LIMIT1C_TIPS"),
                               FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT1D_TIPS", t->prerequisiteLevel)},
                              FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT1_TIPS", t->prerequisiteTechnology,
                                         t->prerequisiteLevel));
        }
        if (t->requiredPoints > 0) {
            const bool met = g_pGangSpec && g_pGangSpec->GetGangTechnologyPoints() >= t->requiredPoints;
            lines.Requirement(met,
                              {KeyTextA("IDS_DLG_GANGTECHNOLOGY_LIMIT2A_TIPS"),
                               FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT2B_TIPS", t->requiredPoints)},
                              FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT2_TIPS", t->requiredPoints));
        }
        // With no id or no record found the line is left out and does not affect the verdict.
        const GangTechnologyRecord* required =
            t->requiredTechnology != 0 && g_pDataTemplate ? g_pDataTemplate->GetGangTechnologyName(t->requiredTechnology)
                                                          : nullptr;
        if (required) {
            // Having the technology is enough here; no level is compared.
            const bool met = g_pGangSpec && g_pGangSpec->GetGangTechnology(t->requiredTechnology) != nullptr;
            lines.Requirement(met,
                              {KeyTextA("IDS_DLG_GANGTECHNOLOGY_LIMIT3A_TIPS"),
                               FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT3B_TIPS", required->name)},
                              FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT3_TIPS", required->name));
        }
        // gang is only non-null when g_pGangSpec is, which is why the building lookup below uses
        // g_pGangSpec without testing it.
        if (gang && t->requiredBuilding != 0 && t->buildingLevel > 0) {
            const GangBuildingTemplate* building =
                g_pDataTemplate ? g_pDataTemplate->GetGangTechnologyTemplate(t->requiredBuilding) : nullptr;
            const GangBuilding* own = g_pGangSpec->GetGangBuilding(gang->id, t->requiredBuilding);
            // An unknown building counts as not met and shows an empty name; a known one must also
            // be owned at the demanded level.
            const bool met = building && own && own->level >= t->buildingLevel;
            const std::string name = building ? building->name : std::string();
            lines.RequirementRuns(met, {KeyTextA("IDS_DLG_GANGTECHNOLOGY_LIMIT10A_TIPS"),
                                        FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT10B_TIPS", name, t->buildingLevel)});
        }
        const ItemTemplate* item =
            t->requiredItem != 0 && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(t->requiredItem) : nullptr;
        if (item) {
            // Without the item data the count cannot be read and the requirement counts as not
            // met.
            const bool met = g_pItemDAO && g_pItemDAO->CountItemsByTemplate(2, t->requiredItem, 0) >= t->requiredCount;
            lines.Requirement(met,
                              {KeyTextA("IDS_DLG_GANGTECHNOLOGY_LIMIT4A_TIPS"),
                               FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT4B_TIPS", item->name, t->requiredCount)},
                              FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT4_TIPS", item->name, t->requiredCount));
        }
        if (t->requiredFunds > 0) {
            const bool met = gang && gang->funds >= t->requiredFunds;
            // Formatted once so that the met and not-met forms show the same amount.
            const std::string money = MoneyText(t->requiredFunds);
            lines.Requirement(met,
                              {KeyTextA("IDS_DLG_GANGTECHNOLOGY_LIMIT5A_TIPS"),
                               FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT5B_TIPS", money)},
                              FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT5_TIPS", money));
        }
        if (t->requiredProsperity > 0) {
            const bool met = gang && gang->prosperity >= t->requiredProsperity;
            lines.Requirement(met,
                              {KeyTextA("IDS_DLG_GANGTECHNOLOGY_LIMIT6A_TIPS"),
                               FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT6B_TIPS", t->requiredProsperity)},
                              FormatKeyA("IDS_DLG_GANGTECHNOLOGY_LIMIT6_TIPS", t->requiredProsperity));
        }
    }
    // Cost and value are shown for mastered technologies too, and go through Add because they do
    // not decide the verdict.
    if (t->studyCost > 0)
        lines.Add(hints::Utf8(hints::FormatKeyW("IDS_DLG_GANGTECHNOLOGY_LIMIT8_TIPS", hints::Wide(MoneyText(t->studyCost)))),
                  Hint::kWhite);
    if (t->studyValue > 0)
        lines.Add(hints::Utf8(hints::FormatKeyW("IDS_DLG_GANGTECHNOLOGY_LIMIT9_TIPS", t->studyValue)), Hint::kWhite);
    lines.Add(t->description, Hint::kGold);
    // Mastered must be tested first: its requirements were skipped, so Usable would still be true
    // and the usage text would appear instead.
    if (mastered)
        lines.Add(KeyTextA("IDS_DLG_GANGTECHNOLOGY_MASTER_TIPS"), Hint::kWhite);
    else if (lines.Usable())
        lines.Add(KeyTextA("IDS_DLG_GANGTECHNOLOGY_USAGE_TIPS"), Hint::kGreen);
    else
        lines.Add(KeyTextA("IDS_DLG_GANGTECHNOLOGY_CANTSTUDY_TIPS"), Hint::kRed);

    // out is written only now, with the finished text, so the opening and closing tags always come
    // as a pair.
    out += RichMarkup_Open(1);
    out += lines.Text();
    out += RichMarkup_Close(1);
    return 1;
}
