# cmake/handheld_zip.cmake -- ballburst-VERSION-handheld.zip in the build folder, made by every build of the handheld
#
#   cmake --build build-arm --target handheld_zip
#
# cmake/handheld/make_zip.sh packs the ARM game, romdisk/, the libraries the
# handheld lacks, the start script and the README; the test `handheld_zip`
# unpacks it and runs it under the emulator.
set(HANDHELD_ZIP ${CMAKE_BINARY_DIR}/ballburst-${PROJECT_VERSION}-handheld.zip)
file(GLOB handheld_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/handheld/*)
add_custom_command(OUTPUT ${HANDHELD_ZIP}
  COMMAND ${CMAKE_SOURCE_DIR}/cmake/handheld/make_zip.sh $<TARGET_FILE:ballburst> ${CMAKE_BINARY_DIR}/romdisk
          ${CMAKE_SYSROOT} ${PROJECT_VERSION} ${CMAKE_BINARY_DIR}
  DEPENDS ballburst romdisk ${ROMDISK_STAMP} ${handheld_files}
  COMMENT "Packing ballburst-${PROJECT_VERSION}-handheld.zip"
  VERBATIM)
add_custom_target(handheld_zip ALL DEPENDS ${HANDHELD_ZIP})

if(BALLBURST_TESTS)
  add_test(NAME handheld_zip COMMAND ${CMAKE_SOURCE_DIR}/tests/handheld_zip.sh
           ${HANDHELD_ZIP} ${CMAKE_SYSROOT} ${CMAKE_BINARY_DIR}/scratch/handheld_zip)
  set_tests_properties(handheld_zip PROPERTIES LABELS child TIMEOUT 120)
endif()
