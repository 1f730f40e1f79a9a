# cmake -DBUILD=dir -DDIST=dir -P install_for_e2e.cmake
file(REMOVE_RECURSE ${DIST})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${DIST} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "installing the build into ${DIST} failed")
endif()
