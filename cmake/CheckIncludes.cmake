# Fails when a source file includes against the direction of the layers or of the game's features.
#
#   cmake -DSOURCE_DIR=<tree to check> -DORDER_FILE=<docs/architecture.md> -P CheckIncludes.cmake
#
# Layers: engine < framework < game < app (bench may use everything). A layer includes only itself and the
# layers below it, in tests too.
#
# Features are the folders of game/. Their order, lowest first, is the line of ORDER_FILE that starts with
# "Features, lowest first:" (the architecture document keeps it, so the rule and its explanation are one
# text). Inside game/:
#   - records (files under a feature's dataobjects/ or events/ folder) are plain data: they include records
#     of any feature and their own feature (a zone definition reads its buildings out of its template), never
#     another feature's managers or components;
#   - every other file includes records of any feature, its own feature, and features lower in the order;
#   - tests and test support (`_test.cpp`, `testing/`) may include any feature: they assemble the game.

cmake_policy(SET CMP0007 NEW)

if(NOT SOURCE_DIR OR NOT ORDER_FILE)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=... -DORDER_FILE=... -P CheckIncludes.cmake")
endif()

file(STRINGS "${ORDER_FILE}" order_lines REGEX "^Features, lowest first:")
list(LENGTH order_lines order_count)
if(NOT order_count EQUAL 1)
  message(FATAL_ERROR "${ORDER_FILE}: expected one line starting with \"Features, lowest first:\"")
endif()
string(REGEX REPLACE "^Features, lowest first:" "" order_text "${order_lines}")
string(REGEX REPLACE "[`.]" "" order_text "${order_text}")
string(REGEX REPLACE "[ ,]+" ";" features "${order_text}")
list(FILTER features EXCLUDE REGEX "^$")

set(layers engine framework game app)

function(rank_of list item out)
  list(FIND ${list} "${item}" index)
  set(${out} ${index} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
  "${SOURCE_DIR}/framework/*.h" "${SOURCE_DIR}/framework/*.cpp"
  "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp"
  "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp")

set(violations "")
set(checked 0)
foreach(src IN LISTS sources)
  string(REGEX MATCH "^[^/]+" src_layer "${src}")
  rank_of(layers "${src_layer}" src_layer_rank)
  set(is_test FALSE)
  if(src MATCHES "_test\\.cpp$" OR src MATCHES "/testing/")
    set(is_test TRUE)
  endif()
  set(src_feature "")
  set(src_is_record FALSE)
  if(src_layer STREQUAL "game" AND NOT is_test AND NOT src MATCHES "^game/[^/]+/")
    list(APPEND violations "${src}: game code lives in a feature folder")
    continue()
  endif()
  if(src_layer STREQUAL "game" AND src MATCHES "^game/([^/]+)/")
    set(src_feature "${CMAKE_MATCH_1}")
    if(src MATCHES "^game/[^/]+/(dataobjects|events)/")
      set(src_is_record TRUE)
    endif()
    if(NOT is_test AND NOT src_feature STREQUAL "testing")
      rank_of(features "${src_feature}" src_feature_rank)
      if(src_feature_rank LESS 0)
        list(APPEND violations "${src}: the feature \"${src_feature}\" has no place in the feature order")
        continue()
      endif()
    endif()
  endif()

  file(STRINGS "${SOURCE_DIR}/${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" target "${line}")
    math(EXPR checked "${checked} + 1")
    string(REGEX MATCH "^[^/]+" target_layer "${target}")
    rank_of(layers "${target_layer}" target_layer_rank)
    if(target_layer_rank LESS 0)
      continue()  # a file beside the includer, or a library's header
    endif()
    if(target_layer_rank GREATER src_layer_rank)
      list(APPEND violations "${src}: includes \"${target}\": ${src_layer} never includes ${target_layer}")
      continue()
    endif()
    if(NOT src_layer STREQUAL "game" OR NOT target_layer STREQUAL "game" OR is_test)
      continue()
    endif()
    if(NOT target MATCHES "^game/([^/]+)/")
      continue()
    endif()
    set(target_feature "${CMAKE_MATCH_1}")
    set(target_is_record FALSE)
    if(target MATCHES "^game/[^/]+/(dataobjects|events)/")
      set(target_is_record TRUE)
    endif()
    if(target_feature STREQUAL "testing")
      list(APPEND violations "${src}: includes \"${target}\": test support is for tests only")
      continue()
    endif()
    if(src_is_record)
      if(NOT target_is_record AND NOT target_feature STREQUAL src_feature)
        list(APPEND violations
          "${src}: includes \"${target}\": records include only records and their own feature")
      endif()
      continue()
    endif()
    if(target_is_record OR target_feature STREQUAL src_feature)
      continue()
    endif()
    rank_of(features "${target_feature}" target_feature_rank)
    if(target_feature_rank LESS 0 OR target_feature_rank GREATER src_feature_rank)
      list(APPEND violations
        "${src}: includes \"${target}\": ${src_feature} stands below ${target_feature} in the feature order")
    endif()
  endforeach()
endforeach()

list(LENGTH violations violation_count)
if(violation_count GREATER 0)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "include direction: ${violation_count} include(s) against the order:\n  ${text}")
endif()
list(LENGTH sources file_count)
message(STATUS "include direction: ${file_count} files, ${checked} includes, all in order")
