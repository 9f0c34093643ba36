# cmake -DBINARY=<program> -P LinksNoQt.cmake: fails when the program loads
# any Qt library.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE libraries ERROR_VARIABLE problem RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd cannot read ${BINARY}: ${problem}")
endif()
if(libraries MATCHES "libQt")
  message(FATAL_ERROR "${BINARY} links Qt:\n${libraries}")
endif()
message(STATUS "${BINARY} links no Qt")
