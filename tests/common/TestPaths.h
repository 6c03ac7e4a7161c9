#pragma once
// Where the tests find the source tree (sample data, fixtures, references) and the build tree (programs,
// saved pictures). Every test source sees this header first (the build adds it); the folders themselves
// live in one generated object, so the test objects do not depend on where the checkout lies.
namespace zortest {
const char* SourceDir();
const char* BinaryDir();
}  // namespace zortest
#define ZOR_SOURCE_DIR (::zortest::SourceDir())
#define ZOR_BINARY_DIR (::zortest::BinaryDir())
