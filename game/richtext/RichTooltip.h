// The tooltip whose body is a rich document: a split-style frame around the body and an optional icon in
// the body's upper right corner, drawn in front of the HUD at one fixed depth.
#pragma once

#include <memory>
#include <string>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDTipItem.h"

class RichDocument;
struct CHUDSplitStyle;

class RichTooltip : public CHUDTipItem {
public:
    static constexpr float kDepth = 0.1f;
    // Free space between the body's text and the corner icon.
    static constexpr int kIconGap = 4;

    RichTooltip();
    ~RichTooltip() override;

    // Stores the body width (HUD units before scaling), takes the default split style, forgets the document
    // and marks the tooltip valid.
    void Init(int bodyWidth);
    void SetStyle(const CHUDSplitStyle* style);
    void SetIcon(int bgStyleId);
    // Appends the markup to the body (made on first use) and recomputes the size; the body.
    RichDocument* SetContent(const std::string& markup);
    void UpdateSize();
    int Draw(const HUD_POSITION& pos) override;

    RichDocument* GetDocument() const { return document_; }
    CHUDImageRender* GetIcon() const { return icon_.get(); }
    const CHUDSplitStyle* GetStyle() const { return style_; }

protected:
    void GiveBack() override;

private:
    const CHUDSplitStyle* style_ = nullptr;
    RichDocument* document_ = nullptr;
    CHUDSplitRender frame_;
    std::unique_ptr<CHUDImageRender> icon_;
    int bodyWidth_ = 0;
};
