// Addresses of the operator's web pages: the web root that the server announced (kept by the data layer's
// sale-agent spec) followed by a page path and query, with no separator added. Built on the engine
// thread, before a worker starts, so that workers never read the data layer.
#pragma once

#include <string>

class CSaleAgentSpec;

// Empty when there is no spec or no root yet (no fetch then).
std::string WebRootUrl(const CSaleAgentSpec* spec, const std::string& pathAndQuery);
// With the data layer's sale-agent spec.
std::string WebRootUrl(const std::string& pathAndQuery);

// A text value for a query string, percent-encoded (everything but ASCII letters, digits and "-._~").
std::string EncodeQueryValue(const std::string& text);
