// A notice of the gang's own affairs in the gang chat channel (flag 16), drawn in the default colour of
// colour style 10000. The text is plain text, not markup.
#pragma once

#include <string>

void PostGangChatNotice(const std::wstring& text);
