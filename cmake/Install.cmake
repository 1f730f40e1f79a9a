# The installed program is one self-contained folder: the executable, the style
# engine beside it and the style folder.
install(TARGETS tavrinel RUNTIME DESTINATION .)
install(TARGETS yangshi LIBRARY DESTINATION .)
install(DIRECTORY ${TAVRINEL_STYLE_DIR}/ DESTINATION yangshi)

# The Qt style plugin lies in plugins/styles/ of the program folder, where
# QT_PLUGIN_PATH=FOLDER/plugins finds it. The Debian package puts it in Qt's own
# plugin folder instead; which of the two is known only at install time, so the
# destination is a variable of the install script, written without its leading
# slash.
set(TAVRINEL_DEB_STYLE_PLUGIN_DIR "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/styles")
install(CODE "
  if(\"\$ENV{TAVRINEL_PACKAGE_LAYOUT}\" STREQUAL \"DEB\")
    set(TAVRINEL_STYLE_PLUGIN_DIR \"${TAVRINEL_DEB_STYLE_PLUGIN_DIR}\")
  else()
    get_filename_component(TAVRINEL_STYLE_PLUGIN_DIR \"\${CMAKE_INSTALL_PREFIX}/plugins/styles\" ABSOLUTE)
  endif()
  string(REGEX REPLACE \"^/+\" \"\" TAVRINEL_STYLE_PLUGIN_DIR \"\${TAVRINEL_STYLE_PLUGIN_DIR}\")")
install(TARGETS tavrinel_style LIBRARY DESTINATION "/\${TAVRINEL_STYLE_PLUGIN_DIR}")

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
