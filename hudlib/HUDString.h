// The HUD's wide string: captions, string-table texts and edit texts.
#pragma once

#include <string>

using CHUDString = std::wstring;
