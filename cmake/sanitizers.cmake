# The sanitizer build instruments everything, third-party code we compile included.
if(ZURUVAR_SANITIZE)
  set(ZURUVAR_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${ZURUVAR_SANITIZER_FLAGS})
  add_link_options(${ZURUVAR_SANITIZER_FLAGS})
endif()
if(ZURUVAR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ZURUVAR_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++-14")
endif()
