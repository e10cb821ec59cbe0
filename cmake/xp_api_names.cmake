# Writes, as two C++ arrays of names, what Windows XP SP3 offers a DLL:
# - kXpWindowsFunctions: every function the Windows headers in HEADERS declare when built at LEVEL
#   (the XP SP3 defines), as GCC's -aux-info lists them;
# - kXpMsvcrtNames: every name the import library MSVCR70 exports. XP's msvcrt.dll (7.0.2600) is a
#   build of the Visual C++ 7.0 run-time; the CRT headers cannot tell, since they declare the Vista-era
#   "_s" functions at every __MSVCRT_VERSION__ and not the start-up code's own imports.
# Usage: cmake -DCC=... -DLEVEL=a;b -DHEADERS=file.c -DNM=... -DMSVCR70=lib.a -DOUT=file.inc -P this
set(defines)
foreach(define IN LISTS LEVEL)
  list(APPEND defines -D${define})
endforeach()
set(aux ${OUT}.aux)
execute_process(COMMAND ${CC} ${defines} -fsyntax-only -aux-info ${aux} ${HEADERS}
                RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "cannot list the XP headers' functions: ${errors}")
endif()

# A line is "/* file:line:NC */ extern RESULT NAME (ARGS);": the name is the first word followed by an
# argument list, not by the "(*" of a function pointer in the result type.
file(STRINGS ${aux} declarations REGEX ":N[CF] \\*/")
set(functions)
foreach(line IN LISTS declarations)
  string(REGEX REPLACE "^/\\*[^*]*\\*/" "" line "${line}")
  if(line MATCHES "([A-Za-z_][A-Za-z0-9_]*) \\([^*]")
    list(APPEND functions "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES functions)
list(SORT functions)

# An import library names each export __imp__NAME (i386 adds one underscore to C names).
execute_process(COMMAND ${NM} ${MSVCR70} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${MSVCR70}")
endif()
string(REGEX MATCHALL " I __imp__[^\n]+" imports "${symbols}")
set(msvcrt)
foreach(import IN LISTS imports)
  string(REGEX REPLACE "^ I __imp__" "" name "${import}")
  list(APPEND msvcrt "${name}")
endforeach()
list(REMOVE_DUPLICATES msvcrt)
list(SORT msvcrt)

list(LENGTH functions function_count)
list(LENGTH msvcrt msvcrt_count)
if(function_count LESS 1000 OR msvcrt_count LESS 500)
  message(FATAL_ERROR "too few names: ${function_count} functions, ${msvcrt_count} msvcrt names")
endif()
list(JOIN functions "\",\n  \"" function_list)
list(JOIN msvcrt "\",\n  \"" msvcrt_list)
file(WRITE ${OUT}.new "// Written by cmake/xp_api_names.cmake.
const char* const kXpWindowsFunctions[] = {
  \"${function_list}\",
};
const char* const kXpMsvcrtNames[] = {
  \"${msvcrt_list}\",
};
")
file(RENAME ${OUT}.new ${OUT})
file(REMOVE ${aux})
