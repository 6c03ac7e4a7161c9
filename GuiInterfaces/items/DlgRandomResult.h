// The random result dialog ("DlgRandomResult.xml"): after a random-attribute stone was used on a piece
// of equipment, shows how each rolled attribute changed, with the grade of the old and the new value.
// The stone's drop hands it the equipment's record as it was before; the item's update shows the result.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class RichDocument;
struct ItemTemplate;

namespace engine {
class MessageReader;
}

class DlgRandomResult : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgItemInstanceUpdate = 258; // INLMSG_ITEM_INSTANCE_UPDATE
    static constexpr int kMaxLines = 6;

    DlgRandomResult();
    ~DlgRandomResult() override;
    DlgRandomResult(const DlgRandomResult&) = delete;
    DlgRandomResult& operator=(const DlgRandomResult&) = delete;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;

    // Keeps a copy of the record taken before the stone is used; null forgets it.
    void SetBeforeCopy(const ItemInstanceRecord* item);
    const ItemInstanceRecord& GetBeforeCopy() const { return before_; }

    // The paragraph of attribute `index` (old value and grade, new value and grade, the change), or ""
    // when the old or the new value is 0.
    static std::string ResultLine(int index, const ItemInstanceRecord& before, const ItemInstanceRecord& after,
                                  const ItemTemplate& t);

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    RichDocument* GetResultLabel() const { return m_ui.m_pRblResult; }

private:
    struct Controls {
        CHUDButton* m_pBtnOK = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        RichDocument* m_pRblResult = nullptr;
    };

    void ShowResult(std::int32_t container, std::int32_t slot);
    void OnHideClick(CHUDEventArgs*);

    Controls m_ui;
    ItemInstanceRecord before_;
};

// Null while the dialog does not exist.
extern DlgRandomResult* g_pDlgRandomResult;
