# Two layouts of the installed program.
#
# The program folder (a plain `cmake --install build --prefix DIR`, the archive):
# the executable, the style engine beside it and the style folder in one folder
# that may lie anywhere; the desktop entry and the icons under DIR/share.
install(TARGETS tavrinel RUNTIME DESTINATION .)
install(TARGETS yangshi LIBRARY DESTINATION .)
install(DIRECTORY ${TAVRINEL_STYLE_DIR}/ DESTINATION yangshi)
install(FILES ${TAVRINEL_QM_FILES} DESTINATION translations)
# The Qt style plugin, where QT_PLUGIN_PATH=FOLDER/plugins finds it.
install(TARGETS tavrinel_style LIBRARY DESTINATION plugins/styles)

# The entry's Exec is known only at install time: the program's path, or its
# plain name in the archive.
set(TAVRINEL_EXEC "@TAVRINEL_EXEC@") # filled in at install time
configure_file(${CMAKE_SOURCE_DIR}/packaging/tavrinel.desktop.in
  ${CMAKE_BINARY_DIR}/generated/tavrinel.desktop.in @ONLY)
install(CODE "
  set(TAVRINEL_DESKTOP_TEMPLATE \"${CMAKE_BINARY_DIR}/generated/tavrinel.desktop.in\")
  set(TAVRINEL_ICONS \"${CMAKE_SOURCE_DIR}/packaging/icons\")
  set(TAVRINEL_WORK \"${CMAKE_BINARY_DIR}/generated\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/packaging/install_desktop.cmake)

# The FHS layout (the Debian package; `cmake --install build --component fhs
# --prefix /usr`): PREFIX/bin/tavrinel, the engine in the multiarch library
# folder PREFIX/lib/x86_64-linux-gnu/tavrinel (a private folder, out of the
# linker's way), the shipped styles in PREFIX/share/tavrinel/yangshi, the rest in
# PREFIX/share. The program works the two folders out from its own
# (platform/program.cpp), so the layout can lie under any prefix.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(TAVRINEL_FHS_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/tavrinel)
else()
  set(TAVRINEL_FHS_LIBDIR lib/tavrinel)
endif()
set(TAVRINEL_FHS_DATADIR share/tavrinel)
target_compile_definitions(tavrinel_core PRIVATE
  TAVRINEL_FHS_LIBDIR="${TAVRINEL_FHS_LIBDIR}" TAVRINEL_FHS_DATADIR="${TAVRINEL_FHS_DATADIR}")
set(fhs COMPONENT fhs EXCLUDE_FROM_ALL)
install(TARGETS tavrinel RUNTIME DESTINATION bin ${fhs})
install(TARGETS yangshi LIBRARY DESTINATION ${TAVRINEL_FHS_LIBDIR} ${fhs})
install(DIRECTORY ${TAVRINEL_STYLE_DIR}/ DESTINATION ${TAVRINEL_FHS_DATADIR}/yangshi ${fhs})
install(FILES ${TAVRINEL_QM_FILES} DESTINATION ${TAVRINEL_FHS_DATADIR}/translations ${fhs})
# The style plugin of the FHS layout goes to Qt's own plugin folder, where every
# Qt program finds it (the program folder keeps it beside the program).
install(TARGETS tavrinel_style LIBRARY DESTINATION ${QT6_INSTALL_PLUGINS}/styles ${fhs})
# From there it finds the shipped styles under the same prefix.
file(RELATIVE_PATH TAVRINEL_FHS_STYLES_FROM_PLUGIN /${QT6_INSTALL_PLUGINS}/styles /${TAVRINEL_FHS_DATADIR}/yangshi)
target_compile_definitions(tavrinel_style PRIVATE
  TAVRINEL_FHS_STYLES_FROM_PLUGIN="${TAVRINEL_FHS_STYLES_FROM_PLUGIN}")

set(TAVRINEL_EXEC tavrinel)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tavrinel.desktop.in
  ${CMAKE_BINARY_DIR}/generated/fhs/tavrinel.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tavrinel.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/generated/fhs/tavrinel.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/fhs/tavrinel.desktop DESTINATION share/applications ${fhs})
install(FILES ${CMAKE_BINARY_DIR}/generated/fhs/tavrinel.metainfo.xml DESTINATION share/metainfo ${fhs})
foreach(size 16 32)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/tavrinel-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME tavrinel.png ${fhs})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/tavrinel.svg DESTINATION share/icons/hicolor/scalable/apps ${fhs})

# The manual page and the changelog go compressed as Debian wants them: the
# highest level and no name or time stamp inside, so each build gives the same bytes.
set(compressed)
foreach(pair "tavrinel.1;man/man1/tavrinel.1.gz" "changelog;doc/tavrinel/changelog.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  set(out ${CMAKE_BINARY_DIR}/generated/fhs/${target})
  get_filename_component(outdir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/packaging/${source} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${source} VERBATIM)
  list(APPEND compressed ${out})
  get_filename_component(dest share/${target} DIRECTORY)
  install(FILES ${out} DESTINATION ${dest} ${fhs})
endforeach()
add_custom_target(packaging_documents ALL DEPENDS ${compressed})
# lintian's verdicts that the package overrides, each with its one-line reason.
if(EXISTS ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
    RENAME tavrinel ${fhs})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_SOURCE_DIR}/docs/style-format.md
  DESTINATION share/doc/tavrinel ${fhs})

if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/Packaging.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/Packaging.cmake)
endif()
