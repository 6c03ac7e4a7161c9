// An item link (type 6): an item rebuilt from a signed record, shown as its name in the item's quality
// colour. A click fires 1012, a Ctrl + click 1013, a right click 1014 on the document (GuiRecordEvent with
// the whole record).
#pragma once

#include <array>

#include "game/richtext/ItemLinkData.h"
#include "game/richtext/RichCompositeElement.h"

class SlotObject;

class RichItemLink : public RichCompositeElement {
public:
    static constexpr int kEventClick = 1012;
    static constexpr int kEventCtrlClick = 1013;
    static constexpr int kEventRightClick = 1014;

    // Each stores and answers the valid flag.
    int InitFromData(int kind, const std::string& data, const CHUDFontStyle* font, RichParagraph* paragraph);
    int InitFromRecord(int kind, const void* record, const CHUDFontStyle* font, RichParagraph* paragraph);
    int InitCopy(const RichItemLink& other);
    // The record of an item slot object by its source mode; invalid for other objects or a missing record.
    int InitFromSlotObject(SlotObject* object, const CHUDFontStyle* font, RichParagraph* paragraph);

    int IsValid() const { return valid_; }
    int GetKind() const { return kind_; }
    const std::uint8_t* GetRecord() const { return record_.data(); }

    std::wstring GetText() const override { return text_; }
    int GetLength() const override { return TextLength(text_); }
    std::string GetMarkup() const override { return markup_; }
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;

private:
    void Reset(const CHUDFontStyle* font, RichParagraph* paragraph);
    int Build();
    void Fire(int eventId);

    std::wstring text_;
    std::string markup_;
    std::int32_t leftPressed_ = 0;
    std::int32_t rightPressed_ = 0;
    std::int32_t valid_ = 0;
    std::int32_t kind_ = 0;
    std::array<std::uint8_t, ItemLinkData::kRecordCapacity> record_{};
};
