# Runs at install time: installs the program folder's desktop entry and icons
# under the prefix. An archive's packaging says so through TAVRINEL_PACKAGE_LAYOUT.
set(share "${CMAKE_INSTALL_PREFIX}/share")
if("$ENV{TAVRINEL_PACKAGE_LAYOUT}" STREQUAL "")
  # A plain install knows where the program lies; the entry starts it from there.
  set(TAVRINEL_EXEC "${CMAKE_INSTALL_PREFIX}/tavrinel")
  if(TAVRINEL_EXEC MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" TAVRINEL_EXEC "${TAVRINEL_EXEC}")
    set(TAVRINEL_EXEC "\"${TAVRINEL_EXEC}\"")
  endif()
else()
  # An archive is unpacked anywhere: the entry names the program, which the
  # user puts on the PATH or edits to the folder it was unpacked to.
  set(TAVRINEL_EXEC tavrinel)
endif()

file(READ "${TAVRINEL_DESKTOP_TEMPLATE}" entry)
string(CONFIGURE "${entry}" entry @ONLY)
# Installs and packagings may run side by side: each writes its entry apart.
string(RANDOM LENGTH 12 id)
set(written "${TAVRINEL_WORK}/desktop/tavrinel-${id}.desktop")
file(WRITE "${written}" "${entry}")
file(INSTALL "${written}" DESTINATION "${share}/applications" RENAME tavrinel.desktop)
file(REMOVE "${written}")
file(INSTALL "${TAVRINEL_ICONS}/tavrinel-16.png" DESTINATION "${share}/icons/hicolor/16x16/apps" RENAME tavrinel.png)
file(INSTALL "${TAVRINEL_ICONS}/tavrinel-32.png" DESTINATION "${share}/icons/hicolor/32x32/apps" RENAME tavrinel.png)
file(INSTALL "${TAVRINEL_ICONS}/tavrinel.svg" DESTINATION "${share}/icons/hicolor/scalable/apps")
