# maihq7_gzip_file(INPUT OUTPUT): OUTPUT is INPUT compressed as Debian ships
# documentation: at most compression, and -n so that no name or time stamp
# is kept (the same file always compresses to the same bytes).  Something
# must depend on OUTPUT for it to be made.
function(maihq7_gzip_file input output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh -c "gzip -9n <\"$1\" >\"$2\"" gzip ${input} ${output}
    DEPENDS ${input}
    VERBATIM)
endfunction()
