// Engine result codes. 0 is success; the module prints their names through LtResultName.
#pragma once

#include <cstdint>

namespace engine {

using LTRESULT = std::uint32_t;

constexpr LTRESULT LT_OK = 0;
constexpr LTRESULT LT_ERROR = 1;
constexpr LTRESULT LT_FINISHED = 2;
constexpr LTRESULT LT_MISSINGFILE = 22;
constexpr LTRESULT LT_NOTINWORLD = 21;
constexpr LTRESULT LT_INVALIDPARAMS = 60;
constexpr LTRESULT LT_NOTFOUND = 61;
constexpr LTRESULT LT_ALREADYEXISTS = 62;
constexpr LTRESULT LT_INVALIDDATA = 66;
constexpr LTRESULT LT_OUTOFMEMORY = 67;
constexpr LTRESULT LT_NOCHANGE = 70;
constexpr LTRESULT LT_NOTINITIALIZED = 73;
constexpr LTRESULT LT_INVALIDFILE = 77;
constexpr LTRESULT LT_UNSUPPORTED = 83;
constexpr LTRESULT LT_YES = 86;
constexpr LTRESULT LT_NO = 87;
constexpr LTRESULT LT_BUFFERTOOSMALL = 91;

// Render status answers of ILTClient::GetRenderStatus besides LT_OK.
constexpr std::uint32_t kRenderStatusExternalDraw = 94; // the device belongs to an outside drawer
constexpr std::uint32_t kRenderStatusDeviceLost = 95;

} // namespace engine
