/*
 * Writes a buff's tooltip from two pointers: the live buff, which supplies stack count and
 * remaining time, and its effect, which supplies name, description and duration. GetText needs
 * both, GetBriefText only the effect. NameLine and DescriptionLine read the effect unchecked, so
 * both callers test it first.
 */
#include "game/hints/BuffHint.h"

#include "datalayer/BuffInstance.h"
#include "datalayer/SpellEffectTemplate.h"
#include "game/hints/HintPlaceholders.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/TooltipConventions.h"

BuffHint::BuffHint() = default;
BuffHint::~BuffHint() = default;

void BuffHint::SetBuff(const BuffInstance* buff) {
    buff_ = buff;
    // A null buff clears the effect too. SetTemplate, in contrast, leaves the buff as it was.
    effect_ = buff ? buff->Effect() : nullptr;
}

std::string* BuffHint::NameLine(std::string* out) {
    builder.AddText(effect_->name, kWhite, kNameFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* BuffHint::DescriptionLine(std::string* out, bool stacked) {
    std::string text = effect_->description;
    // Formatting needs a live buff, an effect with stacking 1 and a "%d" in the text; otherwise
    // the description goes on unformatted.
    if (stacked && buff_ && effect_->stacking == 1 && text.find("%d") != std::string::npos) {
        // The description is data: the checked formatter fills only its integer conversion. It runs before
        // the placeholders are replaced, so that the percent signs they write are never read as formats.
        const auto value = static_cast<std::int32_t>(static_cast<float>(buff_->stackCount) * effect_->u);
        std::string formatted;
        FormatTextA(formatted, text, value);
        text = formatted;
    }
    // The buff may be null here, when an effect is described on its own.
    builder.AddText(hints::ReplaceBuffPlaceholders(text, *effect_, buff_), kGreen, kFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* BuffHint::GetText(std::string* out) {
    out->clear();
    if (!buff_ || !effect_) return out;
    std::string line;
    *out += *NameLine(&line);
    *out += *DescriptionLine(&line, true);
    // A duration of -1 marks an effect without an end, which gets no timer.
    if (effect_->durationMs != -1) {
        builder.AddTimer(buff_->RemainingSeconds(), kRed, hints::KeyTextA("IDS_HINT_BUFF_REMAINTIME"), std::string(),
                         kFontStyle, -1, 2);
        builder.TakeParagraph(line);
        *out += line;
    }
    return out;
}

std::string* BuffHint::GetBriefText(std::string* out) {
    out->clear();
    if (!effect_) return out;
    // The stacked value is left out even if a buff is set, so a "%d" in the description is not
    // filled by the formatter here.
    std::string line;
    *out += *NameLine(&line);
    *out += *DescriptionLine(&line, false);
    return out;
}

RichTooltip* ShowBuffHint(const BuffInstance* buff) {
    if (!buff || !buff->Effect()) return nullptr;
    BuffHint hint;
    hint.SetBuff(buff);
    std::string text;
    hint.GetText(&text);
    if (text.empty()) return nullptr;
    return MakeRichTooltip(RichMarkup_Open(1) + text + RichMarkup_Close(1));
}
