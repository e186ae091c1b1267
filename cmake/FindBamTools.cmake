# Finds BamTools and defines the imported target BamTools::BamTools.
#
# Through pkg-config where its .pc file is usable (it names zlib and jsoncpp,
# which must then be found as well), else by searching for the header and the
# library directly. Debian's own bamtools-config.cmake defines no target, so
# ask for this module with find_package(BamTools MODULE).

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PC_BAMTOOLS QUIET bamtools-1)
endif()

if(PC_BAMTOOLS_FOUND)
  set(BamTools_INCLUDE_DIR "${PC_BAMTOOLS_INCLUDE_DIRS}")
  set(BamTools_LIBRARY "${PC_BAMTOOLS_LINK_LIBRARIES}")
  set(BamTools_VERSION "${PC_BAMTOOLS_VERSION}")
else()
  find_path(BamTools_INCLUDE_DIR api/BamAlignment.h PATH_SUFFIXES bamtools)
  find_library(BamTools_LIBRARY NAMES bamtools PATH_SUFFIXES bamtools)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(BamTools
  REQUIRED_VARS BamTools_LIBRARY BamTools_INCLUDE_DIR
  VERSION_VAR BamTools_VERSION
  REASON_FAILURE_MESSAGE "install libbamtools-dev")

if(BamTools_FOUND AND NOT TARGET BamTools::BamTools)
  add_library(BamTools::BamTools INTERFACE IMPORTED)
  set_target_properties(BamTools::BamTools PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BamTools_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${BamTools_LIBRARY}")
  # A static libbamtools needs zlib, which the shared one brings along itself.
  if(NOT PC_BAMTOOLS_FOUND AND BamTools_LIBRARY MATCHES "\\.a$")
    find_package(ZLIB QUIET)
    if(ZLIB_FOUND)
      set_property(TARGET BamTools::BamTools APPEND PROPERTY
        INTERFACE_LINK_LIBRARIES "${ZLIB_LIBRARIES}")
    endif()
  endif()
endif()
mark_as_advanced(BamTools_INCLUDE_DIR BamTools_LIBRARY)
