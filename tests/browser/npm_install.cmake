# cmake -DSOURCE=dir -DDEST=dir -P npm_install.cmake
# Installs the browser driver (and the CSS frameworks whose buttons the styles
# follow) from the npm registry into the build tree, as
# the committed lock file pins it, beside the scripts that import it.
file(MAKE_DIRECTORY ${DEST})
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json ${SOURCE}/press_buttons.mjs
  ${SOURCE}/shoot_css_button.mjs ${SOURCE}/chromium.mjs DESTINATION ${DEST})
find_program(NPM npm REQUIRED)
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error WORKING_DIRECTORY ${DEST}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "npm could not install the browser driver into ${DEST}")
endif()
