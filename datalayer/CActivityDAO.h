// The player's activities and instance counters.
#pragma once

class CActivityDAO {};
