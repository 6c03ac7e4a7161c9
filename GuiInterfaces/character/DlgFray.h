// The durability warning ("Dlg_Equipment_Life.xml"): a small figure of nine equipment-part pictures,
// shown while any equipped item is worn, each part coloured by how worn its item is; hovering a part shows
// its item's tooltip. It also announces the worn items the server reports.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class CHUDPicture;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class DlgFray : public CHUDDialog {
public:
    static constexpr int kPartCount = 9;
    static constexpr int kEquipment = 1; // the equipment container
    static constexpr std::int32_t kNormalStyle = 10006;
    enum Level : int { kSound = 0, kWorn = 1, kBroken = 2 };

    struct Part {
        const char* member;
        const char* name;
        int slot;
        std::int32_t wornStyle;
        std::int32_t brokenStyle;
    };
    static const Part kParts[kPartCount];

    // Becomes the module-wide instance.
    DlgFray();
    ~DlgFray() override;
    DlgFray(const DlgFray&) = delete;
    DlgFray& operator=(const DlgFray&) = delete;

    int OnInitDialog() override;
    // No sound and no show event.
    void OnShow() override {}

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // 0 sound, 1 worn (0.1 < durability / maximum <= 0.3), 2 broken (<= 0.1); 0 without an item, a
    // template or a maximum.
    static int GetDurabilityLevel(const ItemInstanceRecord* item);
    // Colours the parts by their items and shows the figure exactly while one is worn or broken.
    void Refresh();
    CHUDPicture* GetPart(int index) const { return index >= 0 && index < kPartCount ? parts_[index] : nullptr; }
    bool AnyWorn() const { return anyWorn_; }

private:
    void OnPartEnter(CHUDEventArgs* args);
    void OnPartLeave(CHUDEventArgs*) {}
    void OnFrayNotify(engine::MessageReader* reader);
    void SetPartStyle(int index, std::int32_t styleId);

    CHUDPicture* parts_[kPartCount] = {};
    bool anyWorn_ = false;
};

// Null while the dialog does not exist.
extern DlgFray* g_pDlgFray;
