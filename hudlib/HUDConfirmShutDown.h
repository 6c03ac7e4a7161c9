// The question before the game is closed from the front-end screens (the script function "ShutDown",
// the exit button of the character selection's exit dialog, Escape on the login screen).
#pragma once

// Asks "IDS_DLG_CHARSELEXIT_EXIT_CONFIRM" under the caption "IDS_PLEASE_CONFIRM" with Yes and No in the
// modal message box; true only when the player answered Yes. The caller stops the engine.
bool HUDConfirmShutDown();
