/*
 * Converts between widget numbers, whose banks start at fixed places, and data slots, whose banks
 * are packed one after another by the template's maxima. Each direction subtracts the bank's start
 * in one numbering and adds its start in the other.
 */
#include "game/partner/TalentSlotNumbers.h"

#include <climits>

#include "datalayer/PartnerTemplate.h"

namespace {
int BankBase(const PartnerTemplate& t, int bank) {
    return bank == 0 ? 0 : bank == 1 ? t.maxSlotsA : t.maxSlotsA + t.maxSlotsB;
}
} // namespace

// Before C++17 an array member indexed at run time needs this definition outside the class.
constexpr int TalentSlotNumbers::kFirstWidget[3];

int TalentSlotNumbers::BankOfWidget(int widget) {
    if (widget < 0 || widget >= kWidgets) return -1;
    return widget < 9 ? 0 : widget < 21 ? 1 : 2;
}

int TalentSlotNumbers::WidgetToData(const PartnerTemplate* tmpl, int widget) {
    const int bank = BankOfWidget(widget);
    if (!tmpl || bank < 0) return -1;
    // With maxSlotsA 6, widget 10 is the second of bank 1: 6 + 10 - 9 gives data slot 7, and
    // DataToWidget leads back to 10.
    const int n = BankBase(*tmpl, bank) + widget - kFirstWidget[bank];
    return n < 0 ? -1 : n;
}

int TalentSlotNumbers::DataToWidget(const PartnerTemplate* tmpl, int bank, int dataSlot) {
    if (!tmpl || bank < 0 || bank > 2 || dataSlot < 0) return -1;
    // The data slot is the server's: reckoned in 64 bits, one beyond int names no widget.
    const long long w = static_cast<long long>(dataSlot) - BankBase(*tmpl, bank) + kFirstWidget[bank];
    return w < 0 || w > INT_MAX ? -1 : static_cast<int>(w);
}
