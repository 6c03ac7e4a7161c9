/*
 * Turns the current state of the data layer into text, section by section: missions, purse, gang
 * storage, stalls, then mail counts. The entry point at the bottom owns the vector, and each
 * section function appends to it, or adds nothing when its global manager is null. The order of
 * the calls is therefore the order of the output. HudStateQuery pages through these lines by index
 * and hashes them in order, so a change of order or format changes its digest even when the
 * records are the same.
 */
#include "shelltop/DataLayerRecordLook.h"

#include <cstdint>
#include <sstream>

#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerMissionRecord.h"

namespace {

// Writes two lowercase digits for each byte, high half first: the bytes 0x0A 0xF3 become "0af3". A
// size of 0 gives an empty string.
std::string Hex(const std::uint8_t* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

// Template 1200 with a count of 5 reads "1200x5".
std::string Item(const ItemInstanceRecord& item) {
    return std::to_string(item.templateId) + "x" + std::to_string(item.count);
}

void Missions(std::vector<std::string>& lines) {
    if (!g_pMissionManage) return;
    lines.push_back("missions " + std::to_string(g_pMissionManage->GetMissionCount()) + " ready " +
                    std::to_string(g_pMissionManage->IsMissionListReady() ? 1 : 0));
    for (const PlayerMissionRecord* m : g_pMissionManage->GetMissionList()) {
        // The image is kept in a local because Hex reads through its raw pointer and needs the
        // bytes alive for the whole call.
        const PlayerMissionRecord::Image image = m->ToImage();
        lines.push_back("mission " + std::to_string(m->missionId) + " tracked " + std::to_string(m->tracked) + " " +
                        Hex(image.data(), image.size()));
    }
}

void Purse(std::vector<std::string>& lines) {
    if (!g_pCurrencyManageSpec) return;
    const CurrencyBalance* b = g_pCurrencyManageSpec->GetCurrencyBalance();
    const std::uint8_t* flags = g_pCurrencyManageSpec->GetCurrencyFlags();
    std::ostringstream line;
    // The flags are cast to int because a stream prints a std::uint8_t as a character, not as a
    // number.
    line << "purse " << b->gold << " " << b->goldTicket << " " << b->silver << " " << b->silverTicket << " flags "
         << int(flags[0]) << " " << int(flags[1]) << " points " << g_pCurrencyManageSpec->GetExchangeBalance()
         << " rates " << g_pCurrencyManageSpec->GetExchangeRate() << " " << g_pCurrencyManageSpec->GetGoldExchangeRate()
         << " " << g_pCurrencyManageSpec->GetGoldTicketExchangeRate();
    lines.push_back(line.str());
}

void GangStorage(std::vector<std::string>& lines) {
    if (!g_pGangStorageDAO) return;
    const CGangStorageDAO& dao = *g_pGangStorageDAO;
    std::ostringstream head;
    head << "gang storage balance " << dao.GetBankBalance() << " taken " << dao.GetMoneyTakenToday() << " pages";
    // The three values of a page run together without blanks, so 1, 2 and 1 read "121".
    for (int page = 0; page < CGangStorageDAO::kPages; ++page) {
        int left = 0, right = 0;
        dao.GetPageAreasOpen(page, left, right);
        head << " " << dao.IsPageEnabled(page) << left << right;
    }
    head << " bank rights";
    // A null table prints "none", which keeps it apart from a table of zeros, printed as "0/0" for
    // each post.
    if (const GangStorageRight* rights = dao.GetBankRights())
        for (int post = 0; post < CGangStorageDAO::kPosts; ++post)
            head << " " << rights[post].minDevotion << "/" << rights[post].quota;
    else
        head << " none";
    lines.push_back(head.str());
    for (int key = 0; key < CGangStorageDAO::kPages * 2; ++key) {
        const auto areaKey = static_cast<std::uint16_t>(key);
        const GangStorageArea* area = dao.GetArea(areaKey);
        const std::vector<GangStorageItem>* items = dao.GetAreaItems(areaKey);
        // A key is skipped only when it has neither an area record nor an item list, so the key
        // numbers in the output can have gaps.
        if (!area && !items) continue;
        std::ostringstream line;
        line << "gang storage area " << key << " taken " << dao.GetItemsTakenToday(areaKey);
        if (area) {
            line << " title " << area->title << " rights";
            for (const GangStorageRight& right : area->rights) line << " " << right.minDevotion << "/" << right.quota;
        }
        if (items) {
            line << " items";
            // An item of template 1200, count 5 and kind 2 reads "1200x5k2".
            for (const GangStorageItem& item : *items) line << " " << Item(item.item) << "k" << int(item.kind);
        }
        lines.push_back(line.str());
    }
    lines.push_back("gang storage logs " + std::to_string(dao.GetItemLog().size()) + " " +
                    std::to_string(dao.GetMoneyLog().size()));
}

void Stall(std::vector<std::string>& lines) {
    if (!g_pStallSpec) return;
    const CStallSpec& stall = *g_pStallSpec;
    std::ostringstream line;
    line << "stall shown " << stall.GetStallOwnerId() << " style " << stall.GetStallStyle() << " sale";
    // Slot 3 selling five of template 1200 at 90 reads "3:1200x5@90".
    for (const StallSaleItem& s : stall.GetShownSaleList())
        line << " " << s.slotIndex << ":" << Item(s.item) << "@" << s.unitPrice;
    for (std::int32_t kind : {0, 1}) {
        line << " goods" << kind;
        // The own goods also carry their entry id and bag slot: "3:77/1200x5@90b4" is slot 3,
        // entry 77, bag slot 4.
        for (const StallGoods& g : stall.GetOwnGoodsList(kind))
            line << " " << g.slotIndex << ":" << g.entryId << "/" << g.itemTemplateId << "x" << g.count << "@"
                 << g.unitPrice << "b" << g.bagSlot;
    }
    // The owner's message is free text and stands last, so blanks inside it cannot be taken for
    // further fields.
    line << " board " << stall.GetMessageList().size() << " owner message " << stall.GetOwnerMessage();
    lines.push_back(line.str());
}

void Mail(std::vector<std::string>& lines) {
    if (!g_pDaoMail) return;
    lines.push_back("mail " + std::to_string(g_pDaoMail->GetMailCount()) + " " +
                    std::to_string(g_pDaoMail->GetSystemMailCount()));
}

} // namespace

std::vector<std::string> DataLayerRecordLines() {
    std::vector<std::string> lines;
    Missions(lines);
    Purse(lines);
    GangStorage(lines);
    Stall(lines);
    Mail(lines);
    return lines;
}
