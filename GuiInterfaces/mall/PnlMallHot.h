// The mall's hot goods ("DlgMall_Hot.xml", inside the mall dialog): the operator's best-selling goods five
// at a time from the page "goodsshopsort.php", fetched by a query of its own and shown when the panel is
// next drawn after the answer came. Selecting, buying and trying on go through the mall dialog, the buy
// dialog and the fitting view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "GuiInterfaces/mall/MallGoodsView.h"
#include "datalayer/MallGoodsRecord.h"
#include "game/mall/MallGoodsList.h"
#include "hudlib/HUDPanel.h"

class CHUDEventArgs;
class WebQuery;

namespace engine {
class MessageReader;
}

class PnlMallHot : public CHUDPanel, public FrameUpdated {
public:
    static constexpr int kCells = 5;

    explicit PnlMallHot(CHUDWindow* parent);
    ~PnlMallHot() override;
    PnlMallHot(const PnlMallHot&) = delete;
    PnlMallHot& operator=(const PnlMallHot&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void Update() override;
    void Draw(const CHUDDrawContext& context) override;

    void FirstPage();
    void NextPage();
    void PreviousPage();
    void UncheckCells();

    std::int32_t GetRequestedPage() const { return page_; }
    bool IsFetching() const;
    const MallGoodsView& GetCell(int i) const { return cells_[i]; }
    CHUDLabel* GetPageLabel() const { return pageLabel_; }
    CHUDButton* GetNextButton() const { return next_; }
    CHUDButton* GetPreviousButton() const { return previous_; }

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void Fetch();
    void ShowAnswer();
    const MallGoodsRecord* Select(std::int32_t goodsId);
    void OnSelect(CHUDEventArgs* args);
    void OnBuy(CHUDEventArgs* args);
    void OnTry(CHUDEventArgs* args);
    void OnNext(CHUDEventArgs* args);
    void OnPrevious(CHUDEventArgs* args);

    std::unique_ptr<WebQuery> query_;
    std::int32_t page_ = 0;
    std::vector<MallGoodsRecord> goods_;
    MallPageQuery header_;
    MallGoodsView cells_[kCells];
    CHUDLabel* pageLabel_ = nullptr;
    CHUDButton* next_ = nullptr;
    CHUDButton* previous_ = nullptr;
};
