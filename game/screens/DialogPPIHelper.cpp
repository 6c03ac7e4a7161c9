#include "game/screens/DialogPPIHelper.h"

#include <cstdlib>

#include "platform/Format.h"

bool DialogPPIHelper::ReadInt(int& value) {
    if (values_.empty()) return false;
    value = static_cast<int>(std::strtol(values_.front().c_str(), nullptr, 10));
    values_.pop_front();
    return true;
}

void DialogPPIHelper::WriteInt(int value) {
    values_.push_back(platform::FormatNarrow("%d", value));
}
