// The PvP revenge list and its transport cost. Its records and message intake arrive with the features that read them.
#pragma once

class CDAOPVPRevenge {};
