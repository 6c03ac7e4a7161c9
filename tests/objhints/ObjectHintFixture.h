// The object tooltip tests' world: the item tooltip tests' world with the spells, effects, noble slots,
// study costs and partner innates of tests/objhints/fixture and a string table echoing their keys.
#pragma once

#include <string>

#include "datalayer/CDataTemplate.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "hints/HintFixture.h"

class ObjectHintFixture : public HintFixture {
protected:
    ObjectHintFixture()
        : HintFixture({"/tests/objhints/fixture"}, {"/tests/objhints/fixture/HUD/ObjectHintStrings.xml"}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HintFixture::SetUp());
        ASSERT_TRUE(g_pDataTemplate && g_pDataTemplate->GetSpellTemplate(7001));
    }

    // A local character (id 77) of that level with its trump experience, noble level and innate points.
    void Enter(int level, int experience = 0, int nobleLevel = 0, int innatePoints = 0) {
        PlayerRecord p = Tester(level);
        p.SetAttr(PlayerRecord::kProfession, 1);
        p.SetAttr(127, experience); // trump experience pool
        p.SetAttr(PlayerRecord::kNobleLevel, nobleLevel);
        p.SetAttr(PlayerRecord::kInnatePoints, innatePoints);
        p.SetAttr(PlayerRecord::kRecordedPlace, 5);
        LogIn(p);
    }

    static const SpellTemplate* Spell(std::int32_t id) { return g_pDataTemplate->GetSpellTemplate(id); }
    static const SpellEffectTemplate* Effect(std::int32_t id) { return g_pDataTemplate->GetSpellEffectTemplate(id); }

    // A level as the string table writes it in Chinese numerals, in UTF-8.
    static std::string Numeral(int n) {
        CHUDString numeral;
        FormatChineseNumeral(numeral, n);
        return hints::Utf8(numeral);
    }
    static bool Contains(const std::string& text, const std::string& piece) {
        return text.find(piece) != std::string::npos;
    }
    // The paragraph whose label is `label`, or "".
    static std::string ParagraphOf(const std::string& markup, const std::string& label) {
        const auto labels = Labels(markup);
        std::size_t at = 0;
        for (const std::string& l : labels) {
            at = markup.find("<Paragraph>", at);
            const std::size_t end = markup.find("</Paragraph>", at);
            if (l == label) return markup.substr(at, end - at);
            at = end;
        }
        return std::string();
    }
    static std::vector<std::string> Paragraphs(const std::string& markup) {
        std::vector<std::string> out;
        for (std::size_t at = 0; (at = markup.find("<Paragraph>", at)) != std::string::npos;) {
            const std::size_t end = markup.find("</Paragraph>", at);
            out.push_back(markup.substr(at, end - at));
            at = end;
        }
        return out;
    }
    static bool IsRed(const std::string& paragraph) { return Contains(paragraph, "0xffff0000"); }
};
