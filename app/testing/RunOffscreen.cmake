cmake_policy(VERSION 3.25)
# Runs the apiary program with a screenshot and checks the picture it wrote: a PNG of the expected size (the
# program itself fails a frame of one flat colour).
# Called by CTest as
#   cmake -DAPIARY=<program> -DARGS=<arguments separated by commas> -DSHOT=<file to write>
#         -DWIDTH=<pixels> -DHEIGHT=<pixels> -P RunOffscreen.cmake
string(REPLACE "," ";" arguments "${ARGS}")
set(store "$ENV{APIARY_STORE}")
string(REGEX REPLACE "\\.[^./]*$" "" store_stem "${store}")  # its log: the store's name, extension .log
file(REMOVE "${SHOT}" "${store}" "${store}-journal" "${store_stem}.log")
execute_process(COMMAND "${APIARY}" ${arguments} --screenshot "${SHOT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE "${store}" "${store}-journal" "${store_stem}.log")

set(failures "")
if(NOT rc EQUAL 0)
  string(APPEND failures "exit code ${rc}, expected 0\n")
endif()
if(NOT EXISTS "${SHOT}")
  string(APPEND failures "no picture at ${SHOT}\n")
else()
  # The signature, then the IHDR chunk: length, type, width and height as big-endian 32-bit numbers.
  file(READ "${SHOT}" signature LIMIT 8 HEX)
  file(READ "${SHOT}" header OFFSET 12 LIMIT 12 HEX)
  string(SUBSTRING "${header}" 0 8 type)
  string(SUBSTRING "${header}" 8 8 width_hex)
  string(SUBSTRING "${header}" 16 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT type STREQUAL "49484452")
    string(APPEND failures "${SHOT} is not a PNG\n")
  elseif(NOT width EQUAL WIDTH OR NOT height EQUAL HEIGHT)
    string(APPEND failures "the picture is ${width} x ${height}, expected ${WIDTH} x ${HEIGHT}\n")
  endif()
  file(REMOVE "${SHOT}")
endif()

if(failures)
  string(JOIN " " command_line "${APIARY}" ${arguments} --screenshot "${SHOT}")
  message(FATAL_ERROR "${command_line}\n${failures}--- standard output ---\n${out}--- standard error ---\n${err}")
endif()
