// Runs a box made for one question modally on a screen: the box joins the screen, the caller's dialog pointer shows it
// while it runs (and is left alone once its owner has gone), and afterwards it leaves the screen and is deleted before
// the answer is given. The answer is read from the box by `answer`; 0 when the box could not join the screen or was
// destroyed during its run, or when the session it was opened in ended (HUDSession) before its answer.
#pragma once

#include <memory>

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDModalOut.h"

template <class Box, class Answer>
int RunModalBox(CHUDDesktop* screen, Box* box, const HUDModalOut<CHUDDialog>& outDialog, Answer answer) {
    if (!screen || !box || !screen->AddDialog(box)) {
        delete box;
        return 0;
    }
    outDialog.Set(box);
    std::weak_ptr<const char> alive = box->GetLifeToken();
    box->ShowModal();
    outDialog.Set(nullptr); // not when the dialog that asked has gone meanwhile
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
