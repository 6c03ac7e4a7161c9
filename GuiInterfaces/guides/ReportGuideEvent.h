// A guide event as the features report it: first to the data layer's guide manager, then to the guide
// label system.
#pragma once

void ReportGuideEvent(int type, int argument, const char* text = nullptr);
