# cmake -DGENERATOR=program -DGENERATED=file -DCOMMITTED=file -P CheckGenerated.cmake:
# runs the generator into GENERATED and fails, with the difference, when
# the committed file is not the same.
execute_process(COMMAND ${GENERATOR} OUTPUT_FILE ${GENERATED} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GENERATED} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${COMMITTED} ${GENERATED})
  message(FATAL_ERROR "${COMMITTED} is not what ${GENERATOR} writes; "
                      "if the generator is right: ${GENERATOR} > ${COMMITTED}")
endif()
