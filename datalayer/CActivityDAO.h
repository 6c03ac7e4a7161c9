// The player's activities and instance counters. Its records and message intake arrive with the features that read them.
#pragma once

class CActivityDAO {};
