# Turns text files into C++ sources that hold their bytes, so the data travels inside the program.

# embed_text(<out_var> <symbol> <file>): writes <symbol>.cpp defining
# std::string_view <symbol>() in namespace data and adds its path to <out_var>.
function(embed_text out_var symbol file)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DSYMBOL=${symbol}
                -P "${PROJECT_SOURCE_DIR}/cmake/EmbedTextScript.cmake"
        DEPENDS "${file}" "${PROJECT_SOURCE_DIR}/cmake/EmbedTextScript.cmake"
        COMMENT "Embedding ${file}"
        VERBATIM)
    set(${out_var} ${${out_var}} "${output}" PARENT_SCOPE)
endfunction()
