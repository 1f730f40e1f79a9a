# The installed program is one self-contained folder: the executable, the style
# engine beside it and the style folder.
install(TARGETS tavrinel RUNTIME DESTINATION .)
install(TARGETS yangshi LIBRARY DESTINATION .)
install(DIRECTORY ${TAVRINEL_STYLE_DIR}/ DESTINATION yangshi)
if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/Packaging.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/Packaging.cmake)
endif()
