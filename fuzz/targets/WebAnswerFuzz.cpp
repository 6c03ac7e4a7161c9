// Web query answers: the input as the body of an answer, parsed into its "query" header and rows.
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "services/web/WebQueryAnswer.h"
#include "services/web/WebQueryHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    WebQueryAnswer answer;
    if (answer.Parse(body)) {
        for (const WebQueryRow& row : answer.Rows()) {
            (void)row.GetInt("id");
            (void)row.Get("name");
            for (const auto& [name, value] : row.Attributes()) (void)row.Has(name);
        }
        (void)answer.QueryAttributes().Get("question");
    }
    return 0;
}
