cmake_minimum_required(VERSION 3.20)
# A bot run of the real program on a fresh store: it must end well (exit code 0: every save read back after
# each quit, no warning without a tap or a start to explain it) within the wall time given, with the
# milestones of a new player reached, the memory flat over the run and the log bounded.
#   -DAPIARY=<program> -DROOT=<folder> -DSECONDS=<play time> -DWALL=<most seconds of wall time>
#   -DSEED=<seed> -DMEMORY=<ON to check the memory>
file(REMOVE_RECURSE "${ROOT}")
file(MAKE_DIRECTORY "${ROOT}")
string(TIMESTAMP start "%s")
execute_process(COMMAND "${APIARY}" --bot --seconds "${SECONDS}" --seed "${SEED}" --store "${ROOT}/prefs.sqlite"
                        --bot-record "${ROOT}/record.json"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(TIMESTAMP end "%s")
math(EXPR wall "${end} - ${start}")
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the bot run ended with ${rc}:\n${err}")
endif()
if(wall GREATER WALL)
  message(FATAL_ERROR "the bot run took ${wall} s of wall time, more than ${WALL} s")
endif()
file(READ "${ROOT}/record.json" record)

# A new player's first steps, all inside the first hour.
string(JSON count LENGTH "${record}" milestones)
set(reached "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${record}" milestones ${i} name)
  list(APPEND reached "${name}")
endforeach()
foreach(expected "first reward" "first bee bought" "first storage unlocked" "first storage filled"
        "zone 2: queen level 1")
  if(NOT expected IN_LIST reached)
    message(FATAL_ERROR "the bot never reached \"${expected}\"; it reached: ${reached}")
  endif()
endforeach()

string(JSON starts GET "${record}" starts)
string(JSON saves GET "${record}" savesChecked)
if(starts LESS 2 OR NOT saves EQUAL starts)
  message(FATAL_ERROR "${starts} starts and ${saves} saves checked: the bot should quit and come back")
endif()

# Memory: once the zones have been seen, the last sample is within 5 % of the one a quarter into the run.
if(MEMORY)
  string(JSON samples LENGTH "${record}" memory)
  math(EXPR quarter "${samples} / 4")
  math(EXPR final "${samples} - 1")
  string(JSON early GET "${record}" memory ${quarter} 1)
  string(JSON late GET "${record}" memory ${final} 1)
  math(EXPR bound "${early} + ${early} / 20")
  if(late GREATER bound)
    message(FATAL_ERROR "memory grew from ${early} KiB to ${late} KiB")
  endif()
endif()

# The log rotates at 1 MiB and keeps three older files.
string(JSON bytes GET "${record}" logBytes)
if(bytes GREATER 4194304)
  message(FATAL_ERROR "the log holds ${bytes} bytes")
endif()
