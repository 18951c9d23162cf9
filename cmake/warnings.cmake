# Every target of ours compiles with these warnings; the tree keeps them at zero.
function(zuruvar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
