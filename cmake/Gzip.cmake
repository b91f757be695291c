# cmake -DSOURCE=file -DOUTPUT=file.gz -P Gzip.cmake: compresses SOURCE at the highest
# level with no file name or time stamp in the header (gzip -9n), as Debian's policy asks.
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9 -n -c ${SOURCE}
                OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "gzip ${SOURCE} failed: ${status}")
endif()
