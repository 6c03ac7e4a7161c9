# The shell module: build/bin/ClientShell.so, loaded by the host with dlopen. It exports SetMasterDatabase
# and, for the host's scenario waits and expectations, WebQueriesFetching and HudQuery; everything else is bound inside the library.
set(zor_module_version_script ${CMAKE_BINARY_DIR}/ClientShell.map)
# Written only when its text changes, so a new configure run does not relink the module.
file(CONFIGURE OUTPUT ${zor_module_version_script} CONTENT "{\n  global: SetMasterDatabase; WebQueriesFetching; HudQuery;\n  local: *;\n};\n")

add_library(zor_client_module SHARED ${PROJECT_SOURCE_DIR}/shelltop/ModuleEntry.cpp)
set_target_properties(zor_client_module PROPERTIES
  OUTPUT_NAME ClientShell
  PREFIX ""
  LINK_DEPENDS ${zor_module_version_script})
target_include_directories(zor_client_module PRIVATE ${PROJECT_SOURCE_DIR})
target_link_options(zor_client_module PRIVATE
  "LINKER:--version-script=${zor_module_version_script}" "LINKER:-Bsymbolic")

target_link_libraries(zor_client_module PRIVATE zor_shelltop)
# The data layer is a shared library of its own beside the module.
if(TARGET zozuvu)
  target_link_libraries(zor_client_module PRIVATE zozuvu)
  set_target_properties(zor_client_module PROPERTIES BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
endif()

if(TARGET zorhost)
  add_dependencies(zorhost zor_client_module)
endif()
