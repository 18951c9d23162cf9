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
# The finish page's picture, drawn at twice the page's size for 192 DPI: the
# icon's largest image on the windows' near-black.
find_program(ZURUVAR_CONVERT convert)
if(NOT ZURUVAR_CONVERT)
  message(FATAL_ERROR "The installer's picture needs ImageMagick's convert")
endif()
set(ZURUVAR_FINISH_PICTURE ${PROJECT_BINARY_DIR}/installer/finish.bmp)
configure_file(${PROJECT_SOURCE_DIR}/res/installer.nsi.in ${installer_script} @ONLY)

set(zip_folder ${PROJECT_BINARY_DIR}/release-zip)
file(MAKE_DIRECTORY ${zip_folder})
find_program(ZURUVAR_ZIP zip)
if(NOT ZURUVAR_ZIP)
  message(FATAL_ERROR "The Windows release's zip needs Info-ZIP's zip (Debian's zip package)")
endif()

# Reproducible: two builds of one commit give the same three files. The
# linker writes no time (CMakeLists.txt); strip writes the release day as the
# header's time (SOURCE_DATE_EPOCH); the zip holds the release day as the
# file's only time (-X: no extra fields, whose access and change times would
# be the build's), in UTC, from a copy of the executable dated so (the
# build's own keeps its build time, by which the build decides what to
# remake); the installer keeps no file times (SetDateSave).
# The debugging data stays in the build's own copy.
add_custom_command(
  OUTPUT ${ZURUVAR_RELEASE_EXE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZURUVAR_RELEASE_DIR}
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ZURUVAR_RELEASE_EPOCH}
          ${CMAKE_STRIP} --strip-all -o ${ZURUVAR_RELEASE_EXE} $<TARGET_FILE:zuruvar>
  DEPENDS zuruvar
  COMMENT "Stripping the released ${ZURUVAR_WINDOWS_EXECUTABLE}.exe"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZURUVAR_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZURUVAR_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZURUVAR_RELEASE_EXE} ${zip_folder}
  COMMAND touch --date=@${ZURUVAR_RELEASE_EPOCH} ${zip_folder}/${ZURUVAR_WINDOWS_EXECUTABLE}.exe
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZURUVAR_ZIP} -q -X ${ZURUVAR_RELEASE_ZIP}
          ${ZURUVAR_WINDOWS_EXECUTABLE}.exe
  WORKING_DIRECTORY ${zip_folder}
  DEPENDS ${ZURUVAR_RELEASE_EXE}
  COMMENT "Zipping ${release_name}.zip"
  VERBATIM)
set(largest_icon ${PROJECT_SOURCE_DIR}/res/icons/zuruvar-256.png)
add_custom_command(
  OUTPUT ${ZURUVAR_FINISH_PICTURE}
  COMMAND ${ZURUVAR_CONVERT} -size 328x628 "xc:#1e1e1e" ${largest_icon}
          -gravity center -composite -type TrueColor BMP3:${ZURUVAR_FINISH_PICTURE}
  DEPENDS ${largest_icon}
  COMMENT "Drawing the installer's finish page picture"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZURUVAR_RELEASE_INSTALLER}
  COMMAND ${ZURUVAR_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${installer_script}
  DEPENDS ${ZURUVAR_RELEASE_EXE} ${installer_script} ${ZURUVAR_ICO} ${ZURUVAR_FINISH_PICTURE}
  COMMENT "Making the installer ${release_name}-setup.exe"
  VERBATIM)
add_custom_target(windows_release ALL DEPENDS ${ZURUVAR_RELEASE_ZIP} ${ZURUVAR_RELEASE_INSTALLER})
