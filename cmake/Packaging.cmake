# Packages of the installed program. The archive (TGZ) is the program folder as
# `cmake --install` lays it out, to unpack anywhere; its style folder belongs to
# whoever unpacked it. The Debian package is the FHS layout of Install.cmake
# under /usr; each user's styles then live in their own data folder.
set(CPACK_PACKAGE_NAME tavrinel)
set(CPACK_PACKAGE_VENDOR "${TAVRINEL_COMPANY}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}: push-button images in four states")
set(CPACK_PACKAGE_DESCRIPTION "Tavrinel shows an example push button in a visual style read from a style file,
photographs it in its normal, hot, pressed and disabled states and saves the
ticked states as 24-bit bitmap files.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_CONTACT "${TAVRINEL_COMPANY} <tavrinel@quillavar.example>")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ DEB)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE TAVRINEL_DEB_ARCH
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT TAVRINEL_DEB_ARCH)
  set(TAVRINEL_DEB_ARCH amd64)
endif()
set(CPACK_PACKAGE_FILE_NAME "tavrinel-${PROJECT_VERSION}-linux-${TAVRINEL_DEB_ARCH}")

set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${TAVRINEL_DEB_ARCH}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps (Qt 6 Core, Gui with the X platform
# plugin, Widgets); the window's song face needs a CJK font beside them, and the
# command line draws its captions in Noto Sans CJK, which it reads by file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-arphic-uming | fonts-noto-cjk")

set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Per generator at packaging time: the Debian package installs the FHS layout,
# the archive tells the desktop entry's install script that it is one.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/generated/PackagingPerGenerator.cmake)
set(TAVRINEL_BINARY_DIR ${CMAKE_BINARY_DIR})
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [=[
set(ENV{TAVRINEL_PACKAGE_LAYOUT} "${CPACK_GENERATOR}")
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_INSTALL_CMAKE_PROJECTS "@TAVRINEL_BINARY_DIR@;@PROJECT_NAME@;fhs;/")
endif()
]=])

include(CPack)
