# The libraries the system calls, all from Debian packages (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(LZO2 REQUIRED IMPORTED_TARGET lzo2)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

find_library(FREEIMAGE_LIBRARY NAMES freeimage REQUIRED)
find_path(FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
add_library(zor_freeimage INTERFACE)
target_link_libraries(zor_freeimage INTERFACE ${FREEIMAGE_LIBRARY})
target_include_directories(zor_freeimage INTERFACE ${FREEIMAGE_INCLUDE_DIR})

pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)

find_library(TOLUA_LIBRARY NAMES tolua++5.1 tolua++ PATHS /usr/lib REQUIRED)
find_path(TOLUA_INCLUDE_DIR tolua++.h REQUIRED)
add_library(zor_tolua INTERFACE)
target_link_libraries(zor_tolua INTERFACE ${TOLUA_LIBRARY} PkgConfig::LUA51)
target_include_directories(zor_tolua INTERFACE ${TOLUA_INCLUDE_DIR})

if(ZOR_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
# The test build builds the benchmark programs too and runs each benchmark once (bench/CMakeLists.txt).
if(ZOR_BENCH OR ZOR_TESTS)
  find_package(benchmark REQUIRED)
endif()
