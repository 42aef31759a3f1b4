# `cmake --install` puts the programs in <prefix>/bin, and the library's headers and
# targets under the prefix, with a package config, so that another project can write
#   find_package(HybridPsoDe CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE HybridPsoDe::run)  # or ::sweep, ::trace
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(HYBRID_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/HybridPsoDe)

# The headers need C++20, so a project that only links the targets compiles them with it.
set(HYBRID_INSTALLED_TARGETS hybrid_exact_arithmetic hybrid_simd hybrid_problems hybrid_random hybrid_swarm
  hybrid_run hybrid_trace hybrid_suite_runs hybrid_sweep)
foreach(target IN LISTS HYBRID_INSTALLED_TARGETS)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_compile_features(${target} INTERFACE cxx_std_20)
  else()
    target_compile_features(${target} PUBLIC cxx_std_20)
  endif()
endforeach()

install(TARGETS ${HYBRID_INSTALLED_TARGETS}
  EXPORT HybridPsoDeTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(folder simd random problems swarm run trace sweep)
  install(DIRECTORY src/${folder} DESTINATION include/hybrid_pso_de
    FILES_MATCHING PATTERN "*.h")
endforeach()
# The installed copies are system headers wherever they are included from, -I as well as
# -isystem: a user's stricter warnings (-Wconversion, -Wsign-conversion) are about the user's
# code. This tree's own build reads src/ and keeps every warning.
install(CODE [[
  file(GLOB_RECURSE headers "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/include/hybrid_pso_de/*.h")
  foreach(header IN LISTS headers)
    file(READ "${header}" text)
    string(FIND "${text}" "#pragma GCC system_header" marked)
    if(marked EQUAL -1)
      string(REPLACE "#pragma once\n" "#pragma once\n#pragma GCC system_header\n" text "${text}")
      file(WRITE "${header}" "${text}")
    endif()
  endforeach()
]])

install(TARGETS g01-experiment hybrid-trace hybrid-sweep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# g01-trace, the trace's old name, as a link to it: invoked so, it behaves as it always did.
install(CODE "file(CREATE_LINK hybrid-trace
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/g01-trace\" SYMBOLIC)")

install(EXPORT HybridPsoDeTargets NAMESPACE HybridPsoDe:: DESTINATION ${HYBRID_CONFIG_DIR})
configure_package_config_file(cmake/HybridPsoDeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/HybridPsoDeConfig.cmake INSTALL_DESTINATION ${HYBRID_CONFIG_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/HybridPsoDeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/HybridPsoDeConfig.cmake
  ${PROJECT_BINARY_DIR}/HybridPsoDeConfigVersion.cmake DESTINATION ${HYBRID_CONFIG_DIR})
