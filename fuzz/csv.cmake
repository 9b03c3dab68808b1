# The CSV line file of the work-line editor (tokenizer and line reader). Included by the fuzz
# project's CMakeLists.txt, whose fuzz_readers library brings the Shift-JIS reader.
add_executable(fuzz_csv ${CMAKE_CURRENT_LIST_DIR}/fuzz_csv.cpp ${SRC}/worklines/csvformat.cpp ${SRC}/platform/vb/convert.cpp)
target_link_libraries(fuzz_csv PRIVATE fuzz_readers)
target_compile_options(fuzz_csv PRIVATE -fsanitize=fuzzer)
target_link_options(fuzz_csv PRIVATE -fsanitize=fuzzer)
