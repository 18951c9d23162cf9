# The Windows installer, made by Debian's nsis for amd64 (its default would
# be a 32-bit installer, which Debian's Wine runs only with the i386
# architecture): `cmake --build build/windows --target installer` writes
# Zuruvar-<version>-setup.exe into the build folder.
find_program(ZURUVAR_MAKENSIS makensis)
if(NOT ZURUVAR_MAKENSIS)
  message(STATUS "makensis not found: no installer target")
  return()
endif()
set(ZURUVAR_INSTALLER ${PROJECT_BINARY_DIR}/${ZURUVAR_WINDOWS_EXECUTABLE}-${ZURUVAR_VERSION}-setup.exe)
set(ZURUVAR_ICO ${PROJECT_SOURCE_DIR}/res/icons/zuruvar.ico)
# The installer carries the executable stripped, as the zip does.
set(ZURUVAR_EXE ${PROJECT_BINARY_DIR}/installer/${ZURUVAR_WINDOWS_EXECUTABLE}.exe)
configure_file(${PROJECT_SOURCE_DIR}/res/installer.nsi.in ${PROJECT_BINARY_DIR}/installer.nsi @ONLY)
add_custom_command(
  OUTPUT ${ZURUVAR_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/installer
  COMMAND ${CMAKE_STRIP} -o ${ZURUVAR_EXE} $<TARGET_FILE:zuruvar>
  COMMAND ${ZURUVAR_MAKENSIS} -V2 -WX ${PROJECT_BINARY_DIR}/installer.nsi
  DEPENDS zuruvar ${PROJECT_BINARY_DIR}/installer.nsi
  COMMENT "Making the installer with makensis"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${ZURUVAR_INSTALLER})

if(ZURUVAR_TESTS)
  add_test(NAME windows_installer
           COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/installer.sh ${ZURUVAR_INSTALLER})
  set_tests_properties(windows_installer PROPERTIES LABELS "windows;res" TIMEOUT 300)
endif()
