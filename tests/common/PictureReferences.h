// The pictures an in-process test saves, compared with their references as the scenario screenshots are
// (tests/visual/reference/pictures/<set>/<name>.png, the same tolerance, the same new and difference images
// beside the build in visual/pictures/<set>/). With ZOR_UPDATE_REFERENCES=1 (scripts/update-references.sh)
// the pictures become the references instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "visual/ReferenceCheck.h"

// Every picture of the set, saved into `folder` by one test; a reference of the set the test no longer
// saves is a finding too.
inline void ExpectPicturesMatchReferences(const std::string& set, const std::string& folder,
                                          const std::vector<std::string>& pictures) {
    const std::string references = std::string(ZOR_SOURCE_DIR) + "/tests/visual/reference/pictures/" + set;
    const std::string results = std::string(ZOR_BINARY_DIR) + "/visual/pictures/" + set;
    const visual::ReferenceCheck check("pictures", references, results);
    const char* updating = std::getenv("ZOR_UPDATE_REFERENCES");
    if (updating && *updating && std::string(updating) != "0") {
        std::string error;
        EXPECT_TRUE(check.Update(folder, pictures, &error)) << error;
        return;
    }
    for (const visual::VisualFinding& finding : check.Compare(folder, pictures))
        ADD_FAILURE() << "pictures " << set << ": " << finding.message;
}
