# Installs the libraries with their headers under include/relief, the relief
# and relief-find programs with their manual pages under share/man/man1, and
# the CMake package (find_package(relief CONFIG), targets relief::wordgraph,
# relief::suffix_store, relief::suffix_store_host and
# relief::interval_blocks) and a pkg-config file for the word graph.
#
# Each component has an export set of its own, so that a consumer loads, and
# finds the dependencies of, only the components it asks for.
include(CMakePackageConfigHelpers)
set(RELIEF_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/relief)
set(RELIEF_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/relief)

function(relief_install_component component)
  install(TARGETS ${ARGN} EXPORT relief-${component}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/relief)
  install(EXPORT relief-${component} NAMESPACE relief::
    FILE relief-${component}-targets.cmake DESTINATION ${RELIEF_INSTALL_CMAKEDIR})
endfunction()

# Headers go by folder, whatever headers a folder holds.
function(relief_install_headers folder)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/${folder}/
    DESTINATION ${RELIEF_INSTALL_INCLUDEDIR}/${folder} FILES_MATCHING PATTERN "*.h")
endfunction()

relief_install_component(wordgraph wordgraph)
relief_install_headers(text)
relief_install_headers(io)
relief_install_headers(graph)

relief_install_component(suffix_store suffix_store suffix_store_host)
relief_install_headers(bwt)

if(TARGET interval_blocks)
  relief_install_component(interval_blocks interval_blocks)
  relief_install_headers(blocks)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/FindBamTools.cmake DESTINATION ${RELIEF_INSTALL_CMAKEDIR})
endif()

foreach(program relief relief-find)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/docs/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/relief-config.cmake.in
  ${PROJECT_BINARY_DIR}/relief-config.cmake INSTALL_DESTINATION ${RELIEF_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/relief-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/relief-config.cmake ${PROJECT_BINARY_DIR}/relief-config-version.cmake
  DESTINATION ${RELIEF_INSTALL_CMAKEDIR})

# The .pc file finds the prefix from its own place, so the tree can be
# installed with --prefix or moved.
file(RELATIVE_PATH RELIEF_PC_TO_PREFIX
  /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(${PROJECT_SOURCE_DIR}/cmake/relief-wordgraph.pc.in
  ${PROJECT_BINARY_DIR}/relief-wordgraph.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/relief-wordgraph.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
