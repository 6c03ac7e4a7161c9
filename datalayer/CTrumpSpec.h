// Trump (magic item) records by item key. Its records and message intake arrive with the features that read them.
#pragma once

class CTrumpSpec {};
