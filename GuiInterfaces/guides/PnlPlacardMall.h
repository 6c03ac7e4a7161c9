// One goods cell of the operation placard ("PnlPlacardMall.xml"): the goods' icon, its placard text and
// the try-on and buy buttons, which act when pressed. The goods view's id is 0 while the cell is free.
#pragma once

#include "GuiInterfaces/mall/MallGoodsView.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class HUDSlot;
class RichDocument;

class PnlPlacardMall : public CHUDPanel {
public:
    static constexpr const char* kLayout = "PnlPlacardMall.xml";

    explicit PnlPlacardMall(CHUDWindow* parent);
    bool OnLayoutLoaded() override;

    MallGoodsView& GetView() { return view_; }
    const MallGoodsView& GetView() const { return view_; }
    RichDocument* GetText() const { return m_pRbl; }
    bool IsFree() const { return view_.goodsId == 0; }

private:
    MallGoodsView view_;
    RichDocument* m_pRbl = nullptr;
};
