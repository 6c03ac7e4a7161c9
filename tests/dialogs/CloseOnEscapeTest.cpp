/*
 * Checks that CloseOnEscapeKeyDown leaves a shown dialog alone on 'Y', while key 27 hides it and
 * stores the dialog's address in handledBy.
 */
#include <gtest/gtest.h>

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDKeyMsg.h"

TEST(CloseOnEscape, EscapeHidesAndIsHandledOtherKeysPassOn) {
    CHUDDialog dialog(nullptr, 1, HUD_RECT{0, 0, 100, 100});
    dialog.Show(1);

    // The other key goes first, while the dialog is still visible.
    CHUDKeyMsg other;
    other.virtualKey = 'Y';
    CloseOnEscapeKeyDown(dialog, other);
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(other.handledBy, nullptr);

    CHUDKeyMsg escape;
    escape.virtualKey = 27;
    CloseOnEscapeKeyDown(dialog, escape);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(escape.handledBy, &dialog);
}
