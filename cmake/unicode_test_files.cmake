# zuruvar_unicode_test_files(target prefix): tells `target` where Unicode's
# conformance files are, each path written after `prefix`.
function(zuruvar_unicode_test_files target prefix)
  foreach(name IN ITEMS GraphemeBreakTest LineBreakTest)
    string(TOUPPER ${name} upper)
    find_file(ZURUVAR_UNICODE_${upper} auxiliary/${name}.txt
      PATHS /usr/share/unicode /usr/share/unicode-data
      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED
      DOC "${name}.txt of the Unicode Character Database")
  endforeach()
  target_compile_definitions(${target} PRIVATE
    "ZURUVAR_GRAPHEME_BREAK_TEST=\"${prefix}${ZURUVAR_UNICODE_GRAPHEMEBREAKTEST}\""
    "ZURUVAR_LINE_BREAK_TEST=\"${prefix}${ZURUVAR_UNICODE_LINEBREAKTEST}\"")
endfunction()
