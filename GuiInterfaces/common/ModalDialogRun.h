// Runs a box made for one question modally on a screen: the box joins the screen, the caller's pointer shows it while
// it runs, and afterwards it leaves the screen and is deleted after `answer` has read it. 0 when the box could not join
// the screen, was destroyed during its run or outlived its session; the caller's pointer is null again in every case,
// unless it came with its owner's life token and the owner has gone.
#pragma once

#include <memory>

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDModalOut.h"

template <class Box, class Answer>
int RunModalDialog(CHUDDesktop* screen, Box* box, const HUDModalOut<Box>& outBox, Answer answer) {
    if (!screen || !box || !screen->AddDialog(box)) {
        delete box;
        outBox.Set(nullptr);
        return 0;
    }
    outBox.Set(box);
    std::weak_ptr<const char> alive = box->GetLifeToken();
    box->ShowModal();
    outBox.Set(nullptr); // not when the dialog that asked has gone meanwhile
    if (alive.expired()) return 0;
    if (CHUDDesktop* owner = box->GetDesktop()) owner->RemoveDialog(box, false);
    if (box->IsAnswerDropped()) {
        // The session it was opened in has ended: what the box holds is answered to no one.
        delete box;
        return 0;
    }
    const int result = answer(*box);
    delete box;
    return result;
}
