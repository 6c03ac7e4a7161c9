// Owned titles.
#pragma once

class CTitelSpec {};
