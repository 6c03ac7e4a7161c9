// Gang storage areas, bank, rights and logs.
#pragma once

class CGangStorageDAO {};
