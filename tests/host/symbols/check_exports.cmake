# Fails unless the shared library's dynamic symbol table defines exactly the
# seven exports. Run as: cmake -DLIBRARY=<path> -DNM=<nm> -P check_exports.cmake
set(expected api_funcional_send config_pix get_pix tef_admin tef_ativar tef_ccr_cdb tef_config)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(found "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>": only code and data symbols count, not the
  # version node the linker adds as an absolute symbol.
  if(line MATCHES "^[0-9a-f]+ [TtDdBbRrWwVv] ([^ ]+)$")
    list(APPEND found ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT found)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exported: ${found}\nexpected: ${expected}")
endif()
message(STATUS "exactly the seven exports: ${found}")
