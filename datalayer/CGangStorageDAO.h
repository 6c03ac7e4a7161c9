// Gang storage areas, bank, rights and logs. Its records and message intake arrive with the features that read them.
#pragma once

class CGangStorageDAO {};
