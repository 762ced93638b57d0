# The include check over a planted tree: it must fail, and name each planted include and nothing else.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${PLANTED_DIR} -DORDER_FILE=${ORDER_FILE} -P ${CHECKER}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with planted upward includes:\n${text}")
endif()
foreach(expected
    "engine/core/Upward.h: includes \"framework/services/ServiceContainer.h\": engine never includes framework"
    "game/zone/components/Upward.cpp: includes \"game/idleincome/managers/IdleIncomeManager.h\": zone stands below idleincome"
    "game/zone/dataobjects/Record.h: includes \"game/resources/managers/ResourceManager.h\": records include only records and their own feature"
    "3 include\\(s\\) against the order")
  if(NOT text MATCHES "${expected}")
    message(FATAL_ERROR "expected \"${expected}\" in:\n${text}")
  endif()
endforeach()
if(text MATCHES "Fine.cpp")
  message(FATAL_ERROR "an include in order was reported:\n${text}")
endif()
message(STATUS "the planted includes were all found")
