# The installed program is one self-contained folder: the executable, the style
# engine beside it and the style folder.
install(TARGETS tavrinel RUNTIME DESTINATION .)
install(TARGETS yangshi LIBRARY DESTINATION .)
install(DIRECTORY ${TAVRINEL_STYLE_DIR}/ DESTINATION yangshi)

# The desktop entry and the icons go to the XDG places under the prefix's
# share/ folder; the Debian package puts them under /usr/share instead and adds
# the launcher on the PATH. Which of the two is known only at install time.
set(TAVRINEL_EXEC "@TAVRINEL_EXEC@") # filled in at install time
configure_file(${CMAKE_SOURCE_DIR}/packaging/tavrinel.desktop.in
  ${CMAKE_BINARY_DIR}/generated/tavrinel.desktop.in @ONLY)
install(CODE "
  set(TAVRINEL_DESKTOP_TEMPLATE \"${CMAKE_BINARY_DIR}/generated/tavrinel.desktop.in\")
  set(TAVRINEL_ICONS \"${CMAKE_SOURCE_DIR}/packaging/icons\")
  set(TAVRINEL_WORK \"${CMAKE_BINARY_DIR}/generated\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/packaging/install_desktop.cmake)

if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/Packaging.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/Packaging.cmake)
endif()
