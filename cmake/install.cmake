# `cmake --install` puts the library's headers and targets under the prefix, with
# a package config, so that another project can write
#   find_package(HybridPsoDe CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE HybridPsoDe::swarm)
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(HYBRID_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/HybridPsoDe)

install(TARGETS hybrid_exact_arithmetic hybrid_problems g01_random g01_swarm hybrid_run
  EXPORT HybridPsoDeTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(folder random problems swarm run)
  install(DIRECTORY src/${folder} DESTINATION include/hybrid_pso_de
    FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT HybridPsoDeTargets NAMESPACE HybridPsoDe:: DESTINATION ${HYBRID_CONFIG_DIR})
configure_package_config_file(cmake/HybridPsoDeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/HybridPsoDeConfig.cmake INSTALL_DESTINATION ${HYBRID_CONFIG_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/HybridPsoDeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/HybridPsoDeConfig.cmake
  ${PROJECT_BINARY_DIR}/HybridPsoDeConfigVersion.cmake DESTINATION ${HYBRID_CONFIG_DIR})
