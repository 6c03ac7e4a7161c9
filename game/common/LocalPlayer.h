// The local character's record, for the dialogs that read it.
#pragma once

struct PlayerRecord;

// The record of the character the player plays; null before the world is entered (or without the data
// layer's object manager).
const PlayerRecord* LocalPlayer();
