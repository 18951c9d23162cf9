# The one place that holds the program's name and version data. The About box,
# the Linux desktop files, the Debian package and the Windows version resource
# are generated from it.
set(ZURUVAR_VERSION 3.1.0.1)
set(ZURUVAR_TITLE "Zuruvar")
set(ZURUVAR_COMPANY "Zudeviv's Programs")
set(ZURUVAR_DESCRIPTION "Zuruvar")
set(ZURUVAR_COMMENT "Cuenta cuantos caracteres y otros valores escribes.")
set(ZURUVAR_RELEASE_DATE 2026-12-22)
# The reverse-domain name the desktop entry and the AppStream data go by.
set(ZURUVAR_APP_ID com.zudeviv.zuruvar)
# The command and the icon's name in the icon theme; the Windows program's
# file name.
set(ZURUVAR_EXECUTABLE zuruvar)
set(ZURUVAR_WINDOWS_EXECUTABLE Zuruvar)
# What the Debian package and the manual page say the program is, in English.
set(ZURUVAR_SUMMARY_ENGLISH "live text counter with a Spanish interface")
# The language and code page of the Windows version strings: Spanish (modern
# sort) in UTF-16.
set(ZURUVAR_WINDOWS_LANGUAGE 0x0C0A)
set(ZURUVAR_WINDOWS_CODE_PAGE 1200)
# The oldest Windows the program runs on, as major.minor: 6.1 is Windows 7
# (with Service Pack 1), then 8, 8.1, 10 and 11. The executable's header
# states it, so that an older system refuses it plainly, and its manifest
# names each of these systems.
set(ZURUVAR_WINDOWS_MINIMUM 6.1)
# Where the maker is reached: the Debian package's maintainer and the
# Windows list of installed programs' contact.
set(ZURUVAR_CONTACT_EMAIL "programas@zudeviv.com")

# The release day as seconds since 1970, noon UTC: the one time that the
# released files hold (SOURCE_DATE_EPOCH).
execute_process(COMMAND date -u -d "${ZURUVAR_RELEASE_DATE} 12:00" +%s
                OUTPUT_VARIABLE ZURUVAR_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# The version as text shows the minor number with two digits and the build
# number with four, and leaves out the third number: 3.1.0.1 is "3.01.0001".
function(_zuruvar_zero_padded number digits out)
  set(padded ${number})
  string(LENGTH ${padded} length)
  while(length LESS digits)
    string(PREPEND padded 0)
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} ${padded} PARENT_SCOPE)
endfunction()
string(REPLACE "." ";" _zuruvar_parts ${ZURUVAR_VERSION})
list(GET _zuruvar_parts 0 _zuruvar_major)
list(GET _zuruvar_parts 1 _zuruvar_minor)
list(GET _zuruvar_parts 3 _zuruvar_build)
_zuruvar_zero_padded(${_zuruvar_minor} 2 _zuruvar_minor)
_zuruvar_zero_padded(${_zuruvar_build} 4 _zuruvar_build)
set(ZURUVAR_VERSION_TEXT "${_zuruvar_major}.${_zuruvar_minor}.${_zuruvar_build}")

# The Windows version strings' block is named by the language and the code
# page, four hexadecimal digits each: "0C0A04B0".
function(_zuruvar_hex4 number out)
  math(EXPR value "${number}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING ${value} 2 -1 digits)
  string(TOUPPER ${digits} digits)
  _zuruvar_zero_padded(${digits} 4 padded)
  set(${out} ${padded} PARENT_SCOPE)
endfunction()
_zuruvar_hex4(${ZURUVAR_WINDOWS_LANGUAGE} _zuruvar_language)
_zuruvar_hex4(${ZURUVAR_WINDOWS_CODE_PAGE} _zuruvar_code_page)
set(ZURUVAR_WINDOWS_STRING_BLOCK "${_zuruvar_language}${_zuruvar_code_page}")
# The language's two parts, as a resource script's LANGUAGE statement takes
# them: 0x0C0A is primary 0x0A (Spanish), sublanguage 3 (modern sort).
math(EXPR ZURUVAR_WINDOWS_PRIMARY_LANGUAGE "${ZURUVAR_WINDOWS_LANGUAGE} & 0x3FF")
math(EXPR ZURUVAR_WINDOWS_SUBLANGUAGE "${ZURUVAR_WINDOWS_LANGUAGE} >> 10")

# The minimum as the system's headers take it (0x0601) and as the linker
# writes it into the header (6 and 1).
string(REPLACE "." ";" _zuruvar_minimum ${ZURUVAR_WINDOWS_MINIMUM})
list(GET _zuruvar_minimum 0 ZURUVAR_WINDOWS_MINIMUM_MAJOR)
list(GET _zuruvar_minimum 1 ZURUVAR_WINDOWS_MINIMUM_MINOR)
math(EXPR _zuruvar_minimum_number "${ZURUVAR_WINDOWS_MINIMUM_MAJOR} * 256 + ${ZURUVAR_WINDOWS_MINIMUM_MINOR}")
_zuruvar_hex4(${_zuruvar_minimum_number} _zuruvar_minimum_hex)
set(ZURUVAR_WINDOWS_MINIMUM_HEX "0x${_zuruvar_minimum_hex}")
