// Trump (magic item) records by item key.
#pragma once

class CTrumpSpec {};
