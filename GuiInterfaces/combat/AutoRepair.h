// The assistant's repair check: with a worn item below 30 % durability and the repair of every worn
// and bag item affordable, the first repair item (kind 59) of the bag repairs them all. The assistant
// page calls it only while auto repair and auto-battle are both on.
#pragma once

class AssistController;

void AutoRepair(const AssistController& controller);
