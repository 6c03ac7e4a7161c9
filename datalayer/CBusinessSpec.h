// NPC business market prices and sell factors. Its records and message intake arrive with the features that read them.
#pragma once

class CBusinessSpec {};
