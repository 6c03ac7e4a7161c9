// The chat line record lives with the data layer, which hands back the line of the chat message being
// dispatched in this form.
#pragma once

#include "datalayer/ChatMessage.h"
