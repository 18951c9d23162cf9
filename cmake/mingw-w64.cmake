# Cross-compiling for 64-bit Windows with Debian's mingw-w64, posix thread
# variant (the win32 variant has no std::thread):
#   cmake -S . -B build/windows -G Ninja --toolchain cmake/mingw-w64.cmake
# Programs the build runs (generators, tests) run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
# Without it the x86-64 vector passes of stats/ are left out.
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZURUVAR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZURUVAR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZURUVAR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZURUVAR_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZURUVAR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file with nothing beside it: the C++ runtime and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(ZURUVAR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZURUVAR_WINE)
  # A prefix of the build's own, quiet, made on first use with the tests'
  # fonts.
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEDEBUG=-all
      ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-prefix.sh ${CMAKE_BINARY_DIR}/wine-prefix
      ${ZURUVAR_WINE})
endif()
