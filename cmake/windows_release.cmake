# The Windows release, built with the cross build (target windows_release, part
# of ALL) into build/windows/release/: the stripped executable, a zip holding
# only it, and a per-user installer made by Debian's makensis. Names and
# version come from res/app_info.cmake.
find_program(ZURUVAR_MAKENSIS makensis)
if(NOT ZURUVAR_MAKENSIS)
  message(FATAL_ERROR "The Windows installer needs makensis (Debian's nsis package)")
endif()

set(ZURUVAR_RELEASE_DIR ${PROJECT_BINARY_DIR}/release)
set(release_name ${ZURUVAR_WINDOWS_EXECUTABLE}-${ZURUVAR_VERSION}-win64)
set(ZURUVAR_RELEASE_EXE ${ZURUVAR_RELEASE_DIR}/${ZURUVAR_WINDOWS_EXECUTABLE}.exe)
set(ZURUVAR_RELEASE_ZIP ${ZURUVAR_RELEASE_DIR}/${release_name}.zip)
set(ZURUVAR_RELEASE_INSTALLER ${ZURUVAR_RELEASE_DIR}/${release_name}-setup.exe)
set(installer_file ${ZURUVAR_RELEASE_INSTALLER})
set(installer_script ${PROJECT_BINARY_DIR}/installer/${ZURUVAR_EXECUTABLE}.nsi)
configure_file(${PROJECT_SOURCE_DIR}/res/installer.nsi.in ${installer_script} @ONLY)

# The debugging data stays in the build's own copy.
add_custom_command(
  OUTPUT ${ZURUVAR_RELEASE_EXE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZURUVAR_RELEASE_DIR}
  COMMAND ${CMAKE_STRIP} --strip-all -o ${ZURUVAR_RELEASE_EXE} $<TARGET_FILE:zuruvar>
  DEPENDS zuruvar
  COMMENT "Stripping the released ${ZURUVAR_WINDOWS_EXECUTABLE}.exe"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZURUVAR_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZURUVAR_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZURUVAR_RELEASE_ZIP} --format=zip
          --mtime=${ZURUVAR_RELEASE_DATE} ${ZURUVAR_WINDOWS_EXECUTABLE}.exe
  WORKING_DIRECTORY ${ZURUVAR_RELEASE_DIR}
  DEPENDS ${ZURUVAR_RELEASE_EXE}
  COMMENT "Zipping ${release_name}.zip"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZURUVAR_RELEASE_INSTALLER}
  COMMAND ${ZURUVAR_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${installer_script}
  DEPENDS ${ZURUVAR_RELEASE_EXE} ${installer_script} ${ZURUVAR_ICO}
  COMMENT "Making the installer ${release_name}-setup.exe"
  VERBATIM)
add_custom_target(windows_release ALL DEPENDS ${ZURUVAR_RELEASE_ZIP} ${ZURUVAR_RELEASE_INSTALLER})
