// The player's reputation values.
#pragma once

class CReputationSpec {};
