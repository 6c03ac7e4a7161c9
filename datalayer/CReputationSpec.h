// The player's reputation values. Its records and message intake arrive with the features that read them.
#pragma once

class CReputationSpec {};
