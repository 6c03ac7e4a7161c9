// The 27 talent slot widgets of the partner window (0..8 bank A, 9..20 bank B, 21..26 bank C) and the
// partner's continuous data slot numbers, which follow its template's bank maxima.
#pragma once

#include <cstdint>

struct PartnerTemplate;

class TalentSlotNumbers {
public:
    static constexpr int kWidgets = 27;
    static constexpr int kFirstWidget[3] = {0, 9, 21};

    // The bank of a widget: 0, 1, 2; -1 outside 0..26.
    static int BankOfWidget(int widget);
    // The data slot number of a widget; -1 without a template, outside 0..26 or when negative.
    static int WidgetToData(const PartnerTemplate* tmpl, int widget);
    // The widget of a data slot number in a bank; -1 without a template, for a bad bank or when negative.
    static int DataToWidget(const PartnerTemplate* tmpl, int bank, int dataSlot);
};
